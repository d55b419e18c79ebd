#pragma once
// The field lists the collector-file converters are given (README, "Collector files";
// tools/ArquivoColetor.h), made from the layout of the import or the export that runs them.
//
// Import, CONVXPF: the fields of the layout's record types, in the order of their positions,
// each a field of the dBASE table the converter writes, under the field's own name ("/FN:"): a
// text (TipoCampo::Texto) of TAMANHO characters "C<TAMANHO>", read from the collector's text of
// that many bytes; a number (TipoCampo::Numero) "N<TAMANHO>", read from its 32-bit integer.
// Every record type that has fields describes the same record: a collector file has records of
// one shape. A layout without fields reads the collector's standard record, "/FD:C5,N5,N5,C14"
// under the converter's own names (CODIGO, QTDE1, QTDE2, DESCR).
// Refused, before anything is converted, with an ErroColetor saying why (in the user's language):
//   - a date, or a field of no type: the collector's file holds text and integers only;
//   - a number with decimals (a V, a point or a D in its format);
//   - a text wider than 254 or a number wider than 19: a dBASE table's limits;
//   - a name a dBASE table cannot have (up to 10 letters, digits or _, not a digit first), or
//     one that two fields share (without regard to case);
//   - record types whose fields differ.
//
// Export, CONVFXP: the dBASE table the export wrote (TipoColunaExportacao), a field of the
// collector's record per column of the table, in order: text "S<width>", a date "S8" (written as
// YYYYMMDD), a number "I" (rounded to an integer).

#include "stockcount/coletor/ImportaColetor.h"

#include "platform/files/DbfTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace korva::coletor {

// A record type of an import layout: its name (for the messages) and its fields.
struct RegistroDoLayout {
    QString nome;
    QList<importacao::Campo> campos;
};

// CONVXPF's options for a layout's record types: "/FD:..." and, when the layout has fields,
// "/FN:...". An ErroColetor for a record the converter cannot read.
QStringList OpcoesConvxpf(const QList<RegistroDoLayout> &registros);

// CONVFXP's option "/FD:..." for the fields of the table the export wrote. An ErroColetor for a
// field of any other type (logical, other), which the export does not write.
QString OpcaoConvfxp(const QList<platform::DbfTable::Field> &campos);

} // namespace korva::coletor
