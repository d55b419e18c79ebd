#include "stockcount/coletor/LayoutColetor.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/services/DialogService.h"
#include "platform/services/HourglassGuard.h"
#include "search/SearchDialogs.h"
#include "search/U_PesquisaGlobal2.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QScopeGuard>

namespace korva::coletor {

TabelaLayout LayoutImportacao()
{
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
    const QString from = QStringLiteral("   FROM ") + layout.tabela;
    const QString where = QStringLiteral("  WHERE ") + layout.filtro + QStringLiteral(" = 'CO'");

    platform::Query q(&Data_Base());
    q.setSql({QStringLiteral(" SELECT /*PRG #1562*/ ") + layout.chave, from, where,
              QStringLiteral("    AND CODIGO_EMPRESA = :EMPRESA")});
    q.param(QStringLiteral("EMPRESA")).setAsFloat(empresa.toDouble());
    q.open();
    if (q.isEmpty()) {
        platform::dialogs::messageDlg(layout.naoEncontrado, platform::DialogKind::Error, platform::Ok);
        return std::nullopt;
    }
    if (q.recordCount() == 1)
        return q.fieldByName(layout.chave).asFloat();

    const QString sql = QStringList{QStringLiteral(" SELECT /*PRG #1562*/ DESCRICAO \"Descrição\", ") + layout.chave
                                        + QStringLiteral(" \"Código\""),
                                    from, where,
                                    QStringLiteral("    AND CODIGO_EMPRESA = ") + QString::number(empresa.toDouble(), 'f', 0)}
                            .join(QLatin1Char('\n'));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (!escolhido.isValid() || escolhido.isNull())
        return std::nullopt;
    return escolhido.toDouble();
}

void RelerRegistro(platform::Query &query, const QString &campoChave)
{
    if (!query.isActive() || query.isEmpty() || query.state() == platform::Dataset::State::Insert)
        return;
    platform::Query atual(query.database());
    atual.setSql({QStringLiteral("SELECT * FROM ("), query.sqlText(),
                  QStringLiteral(") R WHERE R.") + campoChave + QStringLiteral(" = :CHAVE_DO_REGISTRO")});
    for (platform::Param &p : query.params())
        if (platform::Param *mesmo = atual.params().find(p.name()))
            *mesmo = p;
    atual.param(QStringLiteral("CHAVE_DO_REGISTRO")).setAsFloat(query.fieldByName(campoChave).asFloat());
    atual.open();
    if (atual.isEmpty())
        return;
    for (int i = 0; i < atual.fieldCount(); ++i) {
        const platform::Field &guardado = atual.field(i);
        platform::Field *campo = query.findField(guardado.name());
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
    if (tipo == platform::FieldType::Float)
        return QByteArray::fromRawData(texto, n).toDouble();
    return platform::pgtype::decode(tipo, texto, n);
}

void ExecutaNaTransacao(QProgressBar *progresso, const std::function<void(platform::Database &db)> &passo)
{
    platform::Database &db = Data_Base();
    platform::HourglassGuard ampulheta;
    db.startTransaction();
    if (progresso)
        progresso->show();
    const auto esconde = qScopeGuard([progresso] {
        if (progresso)
            progresso->hide();
    });
    try {
        passo(db);
        db.commit();
    } catch (...) {
        if (db.inTransaction()) {
            try {
                db.rollback();
            } catch (...) {
                // the error that stopped the work is the one to report
            }
        }
        throw;
    }
}

platform::Query *NovaConsulta(QObject *dono, const char *nome, const QStringList &sql)
{
    auto *q = new platform::Query(&Data_Base(), dono);
    q->setObjectName(QLatin1String(nome));
    q->setSql(sql);
    return q;
}

} // namespace korva::coletor
