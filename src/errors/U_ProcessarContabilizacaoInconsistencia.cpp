#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "RelatorioInconsistencias.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/report/reportdatasetsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportprinteroutput.h"
#include "platform/services/HandlerGuard.h"

#include <QDateTime>
#include <QPrinter>

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace korva {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setWindowTitle("Inconsistências Contábeis");
    resize(885, 560);

    auto *layout = new QVBoxLayout(this);
    B_Sair = new QToolButton(this);
    B_Sair->setObjectName("B_Sair");
    B_Sair->setText("&Sair");
    B_Sair->setToolTip("Fechar a tela");
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { B_Sair->click(); });
    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName("B_Imprime");
    B_Imprime->setText("&Imprime");
    B_Imprime->setToolTip("Imprimir o relatório");
    connect(B_Imprime, &QToolButton::clicked, this, platform::HandlerGuard::wrap([this] { B_ImprimeClick(); }));
    auto *barra = new QHBoxLayout;
    barra->addWidget(B_Sair);
    barra->addWidget(B_Imprime);
    barra->addStretch();
    layout->addLayout(barra);
    Relatorio = RelatorioInconsistencias();
    m_dialogs = std::make_shared<report::QtReportDialogs>();

    Q_Inconsistencia = new platform::Query(&Data_Base(), this);
    Q_Inconsistencia->setObjectName("Q_Inconsistencia");
    Q_Inconsistencia->setSql({"select i.*,",
                              "       substr(i.descricao_erro, 1, 250) descricao",
                              "  from korva_fis.inconsistencia_contabilizacao i",
                              "order by i.data,",
                              "         i.especie"});
    DS_Inconsistencia = new platform::DatasetModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName("DS_Inconsistencia");
    DS_Inconsistencia->setColumns({{"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"}, {"CHAVE", "Chave"},
                                   {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}});
    cxGrid1DBTableView1 = new QTableView(this);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setModel(DS_Inconsistencia);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {76, 74, 69, 126, 146};
    for (int i = 0; i < 5; ++i)
        cxGrid1DBTableView1->setColumnWidth(i, widths[i]);
    layout->addWidget(cxGrid1DBTableView1, 1);
    footerTotal = new QLabel(this);
    footerTotal->setObjectName("cxGrid1DBTableView1CODIGO_EMPRESAFooter");
    layout->addWidget(footerTotal);
    connect(Q_Inconsistencia, &platform::Dataset::rowsReset, this, &TF_ProcessarContabilizacaoInconsistencia::updateFooter);

    FormCreate();
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString dataInicial = DataHoraServidor().date().toString("dd/MM/yyyy");
    const QString dataFinal = DataHoraServidor().date().toString("dd/MM/yyyy");
    sPeriodoContabil = dataInicial + " a " + dataFinal;
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.element("pplbEmpresa")->text = sEmpresaContabil;
    Relatorio.element("pplbPeriodo")->text = sPeriodoContabil;
}

report::ReportDocument TF_ProcessarContabilizacaoInconsistencia::PreparaRelatorio()
{
    RelatorioBeforePrint();
    report::ReportDatasetSource source(Q_Inconsistencia);
    return report::ReportLayout(Relatorio).run(&source, QDateTime::currentDateTime());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    const report::ReportDocument doc = PreparaRelatorio();
    QPrinter printer;
    report::ReportPrinterOutput::prepare(doc, printer);
    if (m_dialogs->choosePrinter(this, printer, doc.pageCount()))
        report::ReportPrinterOutput::print(doc, printer);
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    footerTotal->setText("Total:" + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows));
}

} // namespace korva
