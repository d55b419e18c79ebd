/*
 * Shows the recorded inconsistencies in a read-only grid and prints the same rows. One query feeds
 * the grid, the row total and the report. FormCreate fetches the company and the period once;
 * Retranslate rebuilds whatever contains words, the report definition included; and printing puts
 * company and period into that definition just before the layout runs.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "RelatorioInconsistencias.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/SqlParams.h"
#include "platform/report/ReportDatasetSource.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPrinterOutput.h"

#include <QDateTime>
#include <QPrinter>

#include <QLabel>
#include <QLocale>
#include <QHeaderView>

namespace korva {

namespace {

// The rows carry the description twice: in full through i.*, for the report, and cut to 250
// characters as descricao, for the grid. A text of 400 characters therefore loses its last 150 on
// screen but not on paper.
const QStringList SqlInconsistencias = platform::sqlLines(uR"(
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from korva_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie)");

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    ToolButton1 = Panel_ToolBar->addDivider("ToolButton1");
    B_Imprime = Panel_ToolBar->addButton("B_Imprime", QString());
    B_Imprime->onClick([this] { B_ImprimeClick(); });
    m_dialogs = std::make_shared<platform::report::QtReportDialogs>();

    Q_Inconsistencia = new platform::Query(&Data_Base(), this);
    Q_Inconsistencia->setObjectName("Q_Inconsistencia");
    Q_Inconsistencia->setSql(SqlInconsistencias);
    cxGrid1DBTableView1 = new GridTableView(this);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataset(Q_Inconsistencia);
    cxGrid1DBTableView1->setColumns(Colunas());
    cxGrid1DBTableView1->setTitleAlignment(Qt::AlignCenter);
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    DS_Inconsistencia = cxGrid1DBTableView1->datasetModel();
    DS_Inconsistencia->setObjectName("DS_Inconsistencia");
    Body()->addWidget(cxGrid1DBTableView1, 1);
    footerTotal = new QLabel(this);
    footerTotal->setObjectName("cxGrid1DBTableView1CODIGO_EMPRESAFooter");
    Body()->addWidget(footerTotal);
    // Connected before the query is opened below, so the first load already updates the total.
    connect(Q_Inconsistencia, &platform::Dataset::rowsReset, this, &TF_ProcessarContabilizacaoInconsistencia::updateFooter);

    // FormCreate comes before Retranslate, which needs the dates to word the period, and both come
    // after the widgets whose texts Retranslate sets.
    FormCreate();
    Retranslate();
    Q_Inconsistencia->open();
}

// Serves both to create the columns and to rename them later, so the order must be the same in
// both uses. The last column has no width because the header stretches it.
QList<platform::GridColumn> TF_ProcessarContabilizacaoInconsistencia::Colunas() const
{
    return {{"CODIGO_EMPRESA", tr("Empresa"), 76}, {"DATA", tr("Data"), 74},         {"CHAVE", tr("Chave"), 69},
            {"ESPECIE", tr("Espécie"), 126},    {"DOCUMENTO", tr("Documento"), 146}, {"DESCRICAO", tr("Descrição")}};
}

void TF_ProcessarContabilizacaoInconsistencia::Retranslate()
{
    TF_Single_Form5::Retranslate();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setHint(tr("Imprimir o relatório"));
    cxGrid1DBTableView1->setColumnTitles(Colunas());
    // The period contains translated words, so it is worded again from the stored dates; these are
    // empty until FormCreate has run.
    if (!m_dataInicial.isEmpty())
        sPeriodoContabil = tr("%1 a %2").arg(m_dataInicial, m_dataFinal);
    // The new definition has empty company and period elements; RelatorioBeforePrint fills them
    // again before each layout.
    Relatorio = RelatorioInconsistencias();   // its texts in the language now current
    updateFooter();
}

// The base window's own creation step has run in its constructor.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // A null company converts to 0, for which NomeEmpresa answers "<Todas>".
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    m_dataInicial = DataHoraServidor().date().toString("dd/MM/yyyy");   // the period is the server's day
    m_dataFinal = m_dataInicial;
    sPeriodoContabil = tr("%1 a %2").arg(m_dataInicial, m_dataFinal);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.element("pplbEmpresa")->text = sEmpresaContabil;
    Relatorio.element("pplbPeriodo")->text = sPeriodoContabil;
}

platform::report::ReportDocument TF_ProcessarContabilizacaoInconsistencia::PreparaRelatorio()
{
    RelatorioBeforePrint();
    platform::report::ReportDatasetSource source(Q_Inconsistencia);
    // The time of issue is the workstation's clock, whereas the period comes from the server's.
    return platform::report::ReportLayout(Relatorio).run(&source, QDateTime::currentDateTime());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The pages are laid out before the dialog opens because it needs their count; if the user
    // cancels, the document is simply dropped.
    const platform::report::ReportDocument doc = PreparaRelatorio();
    QPrinter printer;
    platform::report::ReportPrinterOutput::prepare(doc, printer);
    if (m_dialogs->choosePrinter(this, printer, doc.pageCount()))
        platform::report::ReportPrinterOutput::print(doc, printer);
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    // A closed query counts as zero rows. The separators are Brazilian whatever the window's
    // language: 1234 rows give "Total:1.234".
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    footerTotal->setText(tr("Total:%1").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows)));
}

} // namespace korva
