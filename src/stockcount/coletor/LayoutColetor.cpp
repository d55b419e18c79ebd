/*
 * Carries the steps that import and export have in common around a layout's statements: picking
 * the layout, running the work in one transaction and refreshing the open row afterwards. Both
 * directions use the same code for the choice, told apart by the TabelaLayout they pass. All of it
 * works on the connection of Data_Base, except RelerRegistro, which uses that of the query it is
 * given. RelerRegistro belongs after the work, because it picks up what the statements left in the
 * row.
 */
#include "stockcount/coletor/LayoutColetor.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/DialogService.h"
#include "platform/services/HourglassGuard.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal2.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QScopeGuard>

namespace korva::coletor {

namespace {

// The company's layouts of a kind, those of the collector ("CO"): %1 the key, %2 the table, %3
// the column of the program a layout serves.
const QString SqlLayoutsDaEmpresa = QStringLiteral(uR"(
 SELECT /*PRG #1562*/ %1
   FROM %2
  WHERE %3 = 'CO'
    AND CODIGO_EMPRESA = :EMPRESA)");
// The same to choose among them in the search dialog, which takes a statement without
// parameters: %4 the company.
const QString SqlEscolhaDeLayout = QStringLiteral(uR"(
 SELECT /*PRG #1562*/ DESCRICAO "Descrição", %1 "Código"
   FROM %2
  WHERE %3 = 'CO'
    AND CODIGO_EMPRESA = %4)");

// A query's current row read again: %1 the query's statement, %2 its key column.
const QString SqlRegistroAtual = QStringLiteral(uR"(
SELECT * FROM (
%1
) R WHERE R.%2 = :CHAVE_DO_REGISTRO)");

} // namespace

TabelaLayout LayoutImportacao()
{
    // The names are put into the SQL as text, since a table or column cannot be a parameter, and
    // so have to be constants. The message is translated at each call and follows the language
    // then in use.
    return {QStringLiteral("KORVA_VEN.LAYOUT_IMP"), QStringLiteral("ID_LAYOUT_IMP"), QStringLiteral("ORIGEM"),
            QCoreApplication::translate("korva::coletor", "Lay-Out de Importação não foi encontrado!")};
}

TabelaLayout LayoutExportacao()
{
    return {QStringLiteral("KORVA_VEN.LAYOUT_EXP"), QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("DESTINO"),
            QCoreApplication::translate("korva::coletor", "Lay-Out de Exportação não foi encontrado!")};
}

std::optional<double> EscolheLayout(const TabelaLayout &layout)
{
    const QVariant empresa = EmpresaAtual();
    platform::Query q(&Data_Base());
    q.setSql(platform::sqlLines(SqlLayoutsDaEmpresa.arg(layout.chave, layout.tabela, layout.filtro)));
    q.param(QStringLiteral("EMPRESA")).setAsFloat(empresa.toDouble());
    q.open();
    if (q.isEmpty()) {
        platform::dialogs::messageDlg(layout.naoEncontrado, platform::DialogKind::Error, platform::Ok);
        return std::nullopt;
    }
    if (q.recordCount() == 1)
        return q.fieldByName(layout.chave).asFloat();

    // Format 'f' with no decimals writes the company as plain digits; the default format would
    // turn 1234567 into 1.23457e+06.
    const QString sql = platform::sqlLines(SqlEscolhaDeLayout.arg(layout.chave, layout.tabela, layout.filtro,
                                                                  QString::number(empresa.toDouble(), 'f', 0)))
                            .join(QLatin1Char('\n'));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    // No valid answer means that no layout was picked; the caller gets none, without a message.
    if (!escolhido.isValid() || escolhido.isNull())
        return std::nullopt;
    return escolhido.toDouble();
}

void RelerRegistro(platform::Query &query, const QString &campoChave)
{
    // A row still being inserted is not in the database yet, so there is nothing to read again.
    if (!query.isActive() || query.isEmpty() || query.state() == platform::Dataset::State::Insert)
        return;
    platform::Query atual(query.database());
    atual.setSql(platform::sqlLines(SqlRegistroAtual.arg(query.sqlText(), campoChave)));
    // The query's statement is now a subselect that still holds its parameters, so their present
    // values are copied by name. The key is a parameter of the outer statement alone and is bound
    // after them, as a number.
    for (platform::Param &p : query.params())
        if (platform::Param *mesmo = atual.params().find(p.name()))
            *mesmo = p;
    atual.param(QStringLiteral("CHAVE_DO_REGISTRO")).setAsFloat(query.fieldByName(campoChave).asFloat());
    atual.open();
    // The row was deleted or no longer meets the query's conditions; the values held stay as they
    // are.
    if (atual.isEmpty())
        return;
    for (int i = 0; i < atual.fieldCount(); ++i) {
        const platform::Field &guardado = atual.field(i);
        platform::Field *campo = query.findField(guardado.name());
        // Columns are matched by name. One the user has edited keeps the typed value, while an
        // untouched one takes the stored value.
        if (campo && !campo->isModified())
            query.setCachedValue(campo->name(), guardado.value());
    }
}

QVariant ValorDaColuna(const PGresult *resultado, int linha, int coluna, platform::FieldType tipo)
{
    if (PQgetisnull(resultado, linha, coluna))
        return {};
    const char *texto = PQgetvalue(resultado, linha, coluna);
    const int n = PQgetlength(resultado, linha, coluna);
    // The bytes are borrowed from the result, not copied, which is enough because the conversion
    // ends on this line. QByteArray reads "12.5" with a point in any locale.
    if (tipo == platform::FieldType::Float)
        return QByteArray::fromRawData(texto, n).toDouble();
    return platform::pgtype::decode(tipo, texto, n);
}

void ExecutaNaTransacao(QProgressBar *progresso, const std::function<void(platform::Database &db)> &passo)
{
    platform::Database &db = Data_Base();
    platform::HourglassGuard ampulheta;
    // Outside the try: if the transaction cannot start, there is nothing to roll back.
    db.startTransaction();
    if (progresso)
        progresso->show();
    // Hides the bar on both ways out, after the commit and when an error leaves the function.
    const auto esconde = qScopeGuard([progresso] {
        if (progresso)
            progresso->hide();
    });
    try {
        passo(db);
        // Inside the try, so that a refused commit is handled like an error of `passo`.
        db.commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, and then no rollback is
        // attempted.
        if (db.inTransaction()) {
            try {
                db.rollback();
            } catch (...) {
                // the error that stopped the work is the one to report
            }
        }
        // Throws the first error again: one raised by the rollback was caught and finished in the
        // inner block.
        throw;
    }
}

platform::Query *NovaConsulta(QObject *dono, const char *nome, const QStringList &sql)
{
    // Qt deletes the query together with `dono`; with a null `dono` that falls to the caller. It
    // is returned unopened, its parameters still to be set.
    auto *q = new platform::Query(&Data_Base(), dono);
    q->setObjectName(QLatin1String(nome));
    q->setSql(sql);
    return q;
}

QString LiteralSql(const QString &texto)
{
    QString s = texto;
    // Doubled before the outer quotes are added, which would otherwise be doubled too: D'AGUA
    // becomes 'D''AGUA'. A null text gives an empty literal, not NULL.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace korva::coletor
