#pragma once
// What the import and the export of collector files share with each other: the choice of the
// company's layout and, after a layout's statements ran, the count row read again.

#include "platform/dataset/FieldType.h"
#include "platform/dataset/Query.h"

#include <QString>

#include <functional>
#include <optional>

class QProgressBar;

namespace korva::coletor {

struct TabelaLayout {
    QString tabela;        // "KORVA_VEN.LAYOUT_IMP"
    QString chave;         // "ID_LAYOUT_IMP"
    QString filtro;        // "ORIGEM" or "DESTINO": the program the layout serves, "CO"
    QString naoEncontrado; // the message when the company has none, in the current language
};

// Runs one import or export: the hourglass, a transaction of its own committed at the end and
// rolled back on any error (the error that stopped the work is the one reported), the progress
// bar shown while it runs.
void ExecutaNaTransacao(QProgressBar *progresso, const std::function<void(platform::Database &db)> &passo);

// A query of the import or the export on "Data_Base", owned by `dono`.
platform::Query *NovaConsulta(QObject *dono, const char *nome, const QStringList &sql);

TabelaLayout LayoutImportacao();
TabelaLayout LayoutExportacao();

// The key of the current company's layout with origin (destination) "CO": the only one, or the
// one the user picks in F_PesquisaGlobal2. None after the "not found" message or when the user
// cancels the choice.
std::optional<double> EscolheLayout(const TabelaLayout &layout);

// Reads the current row of `query` again from the database (its own statement, restricted to
// the key) and takes the stored values of the columns the user has not changed in this edit,
// as the values the next save starts from: a layout statement that changed the count (its
// situation) is not undone by writing the old values back.
void RelerRegistro(platform::Query &query, const QString &campoChave);

// A value of a result, of the type the dataset layer gives its column; numbers are read in C
// form whatever the workstation's locale. Null for a null column.
QVariant ValorDaColuna(const PGresult *resultado, int linha, int coluna, platform::FieldType tipo);

// A text as an SQL string literal, its quotes doubled: for a layout's format or value written
// into a statement that a layout composes (never a user's typing).
QString LiteralSql(const QString &texto);

} // namespace korva::coletor
