#pragma once
// Lists the accounting inconsistencies the database recorded when it refused a posting.
// Opened only by the error window, for one batch of inconsistencies.

#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/Query.h"
#include "platform/report/reportdefinition.h"
#include "platform/report/reportdialogs.h"
#include "platform/report/reportpages.h"

#include <memory>

#include <QDialog>

class QLabel;
class QTableView;
class QToolButton;

namespace korva {

class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QString sEmpresaContabil;   // the company shown in the report header
    QString sPeriodoContabil;   // the period shown in the report header

    platform::Query *Q_Inconsistencia;
    platform::DatasetModel *DS_Inconsistencia;
    QTableView *cxGrid1DBTableView1;
    QLabel *footerTotal;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;

    report::ReportDefinition Relatorio;

    void FormCreate();
    void B_ImprimeClick();          // to the printer, not the screen
    void RelatorioBeforePrint();    // company and period into the header
    report::ReportDocument PreparaRelatorio();
    // The printer dialog goes through these (tests answer it).
    void setReportDialogs(std::shared_ptr<report::ReportDialogs> dialogs) { m_dialogs = std::move(dialogs); }
    void updateFooter();   // "Total:" and the number of rows, with thousands separators

private:
    std::shared_ptr<report::ReportDialogs> m_dialogs;
};

} // namespace korva
