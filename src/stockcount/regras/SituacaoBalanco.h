#pragma once
// The situation of a count (KORVA_MAT.BALANCO.SITUACAO) and the word stored beside it
// (DESCRICAO_SITUACAO). A count is created "Pendente", becomes "Iniciado" with its first item
// (and "Pendente" again without items), "Finalizado" when the database posted its differences,
// and "Iniciado" again when that is undone.

#include "platform/dataset/Dataset.h"

#include <QString>

namespace korva {

enum class SituacaoBalanco : int {
    Pendente = 0,     // no items yet
    Iniciado = 1,     // items typed, read or imported
    Finalizado = 2,   // differences posted to stock: header and items locked
};

// The code stored in SITUACAO.
constexpr int CodigoSituacao(SituacaoBalanco situacao)
{
    return static_cast<int>(situacao);
}

// The word stored in DESCRICAO_SITUACAO, as the count view writes it (never translated); empty
// for a code that is no situation.
inline QString DescricaoSituacao(int codigo)
{
    switch (codigo) {
    case CodigoSituacao(SituacaoBalanco::Pendente): return QStringLiteral("Pendente");
    case CodigoSituacao(SituacaoBalanco::Iniciado): return QStringLiteral("Iniciado");
    case CodigoSituacao(SituacaoBalanco::Finalizado): return QStringLiteral("Finalizado");
    default: return {};
    }
}

inline QString DescricaoSituacao(SituacaoBalanco situacao)
{
    return DescricaoSituacao(CodigoSituacao(situacao));
}

// Writes a situation and its word into the count row (in edit or insert state).
inline void PoeSituacao(platform::Dataset &balanco, SituacaoBalanco situacao)
{
    balanco.fieldByName(QStringLiteral("SITUACAO")).setValue(CodigoSituacao(situacao));
    balanco.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).setValue(DescricaoSituacao(situacao));
}

} // namespace korva
