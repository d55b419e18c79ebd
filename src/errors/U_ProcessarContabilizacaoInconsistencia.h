#pragma once
// Lists the accounting inconsistencies the database recorded when it refused a posting.
// Opened only by the error window, for one batch of inconsistencies.

#include "framework/C_Form5.h"
#include "framework/GridViews.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportDialogs.h"
#include "platform/report/ReportPages.h"

#include <memory>

class QLabel;

namespace korva {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QString sEmpresaContabil;   // the company shown in the report header
    QString sPeriodoContabil;   // the period shown in the report header

    platform::Query *Q_Inconsistencia;
    platform::DatasetModel *DS_Inconsistencia;
    GridTableView *cxGrid1DBTableView1;
    QLabel *footerTotal;
    QFrame *ToolButton1;
    platform::SpeedButton *B_Imprime;

    platform::report::ReportDefinition Relatorio;

    void FormCreate() override;
    void B_ImprimeClick();          // to the printer, not the screen
    void RelatorioBeforePrint();    // company and period into the header
    platform::report::ReportDocument PreparaRelatorio();
    // The printer dialog goes through these (tests answer it).
    void setReportDialogs(std::shared_ptr<platform::report::ReportDialogs> dialogs) { m_dialogs = std::move(dialogs); }
    void updateFooter();   // "Total:" and the number of rows, with thousands separators
    // The grid's columns with their titles in the current language.
    QList<platform::GridColumn> Colunas() const;
    // Captions, column titles, the period's words and the report's texts.
    void Retranslate() override;

private:
    std::shared_ptr<platform::report::ReportDialogs> m_dialogs;
    QString m_dataInicial, m_dataFinal;   // dd/mm/yyyy, the period's ends
};

} // namespace korva
