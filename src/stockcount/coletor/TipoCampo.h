#pragma once
// The type of a field of an import layout (KORVA_VEN.LAYOUT_IMP_CAMPO.TIPO), stored as a letter:
// "C" text, "N" number, "D" date. The text import reads, loads and declares its work table's
// columns by it (FormatoCampo.h, ImportaColetor.h), the dBASE import builds the converter's
// field list from it (CamposConversor.h).

#include <QStringView>

#include <optional>

namespace korva::coletor {

enum class TipoCampo : char { Texto = 'C', Numero = 'N', Data = 'D' };

// The type of a layout's letter, "C", "N" or "D" in upper case as the layout tables hold them
// (blanks around it are no part of it); none for anything else, a type the import does not read.
inline std::optional<TipoCampo> TipoCampoDe(QStringView letra)
{
    letra = letra.trimmed();
    if (letra.size() != 1)
        return std::nullopt;
    switch (letra[0].unicode()) {
    case u'C': return TipoCampo::Texto;
    case u'N': return TipoCampo::Numero;
    case u'D': return TipoCampo::Data;
    default: return std::nullopt;
    }
}

} // namespace korva::coletor
