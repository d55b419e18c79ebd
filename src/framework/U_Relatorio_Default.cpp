/*
 * Builds the page frame the reports share and turns a report definition into a previewed document.
 * The constructors call montaMoldura, which names its elements so that elemento can find them
 * later and derived reports can resize, move or disable them. Visualiza calls Prepara, which runs
 * BeforePrint, sets the title, registers the extra datasets and lays out the main one, and then
 * shows the result in a modal preview. Looking up a name the definition lacks throws, so a renamed
 * element breaks its users at run time, not when compiling.
 */
#include "U_Relatorio_Default.h"

#include "data/U_KORVA.h"
#include "platform/report/ReportDatasetSource.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>

#include <memory>
#include <vector>
#include <stdexcept>

namespace korva {

using namespace platform::report;

QString RelatorioPadrao::Banner()
{
    return tr("Korva ERP - Sistema de Gestão Empresarial");
}

ReportElement &RelatorioPadrao::elemento(const QString &name)
{
    ReportElement *e = Relatorio.element(name);
    if (!e)
        throw std::logic_error(("no report element " + name).toStdString());
    return *e;
}

void RelatorioPadrao::CarregaLogotipo()
{
    ReportElement &logo = elemento("QRImage1");
    // A disabled logo returns before the flag is set, so enabling it later still lets the next
    // call load the picture.
    if (!logo.enabled || m_logotipoLido)
        return;
    // Set before the attempt, so a failed load is not repeated; the exception is swallowed and the
    // report goes on without a logo.
    m_logotipoLido = true;
    try {
        logo.image = LogotipoEmpresa();   // none: the picture is empty
    } catch (...) {
    }
}

ReportDocument RelatorioPadrao::Prepara()
{
    // Must come first, so that what it changes in the report still reaches the title and the
    // layout below.
    BeforePrint();
    Relatorio.title = titulo();
    ReportLayout layout(Relatorio);
    // The layout is given raw pointers. Holding the sources through unique_ptr keeps their
    // addresses fixed while the vector grows, and they live until run has returned.
    std::vector<std::unique_ptr<ReportDatasetSource>> outras;
    for (auto i = OutrosDataSets.cbegin(); i != OutrosDataSets.cend(); ++i) {
        outras.push_back(std::make_unique<ReportDatasetSource>(i.value()));
        layout.addSource(i.key(), outras.back().get());
    }
    ReportDatasetSource source(DataSet);
    if (DataSet)
        return layout.run(&source, QDateTime::currentDateTime());
    // Without a dataset, a single dummy row drives the layout, so a report made of fixed texts
    // still has one record to run on.
    ReportTableSource one({QStringLiteral("_")});
    one.addRow({QVariant()});
    return layout.run(&one, QDateTime::currentDateTime());
}

void RelatorioPadrao::Visualiza(QWidget *parent)
{
    ReportPreview preview(Prepara(), parent);   // its caption is the document's title
    preview.exec();
}

namespace {

// Shared frame; `cinco` selects the twin's details.
void montaMoldura(ReportDefinition &r, bool cinco)
{
    const double largura = r.page.bandWidthPx();   // 718 on A4 portrait
    ReportBand &cabecalho = r.band(BandKind::PageHeader);
    cabecalho.height = 56;
    ReportElement logo = ReportElement::picture(QImage(), QRectF(0, 0, 146, 47));
    logo.name = "QRImage1";
    cabecalho.add(logo);
    QFont fonteTitulo(cinco ? "Arial" : "Tahoma", 14);
    ReportElement titulo = ReportElement::label(cinco ? RelatorioPadrao::tr("Visualização")
                                                      : RelatorioPadrao::tr("Título do Relatório"),
                                                QRectF(largura - 450, 8, 450, 24), Qt::AlignRight | Qt::AlignVCenter,
                                                fonteTitulo);
    titulo.name = "QRLabel1";
    cabecalho.add(titulo);
    ReportElement regraCabecalho = ReportElement::rule(0, 54, largura, 1);
    // The same name means different rules: QRShape2 is the header rule in the twin but the footer
    // rule in the plain frame, so code that disables it must know which frame it has.
    regraCabecalho.name = cinco ? "QRShape2" : "QRShape1";
    cabecalho.add(regraCabecalho);

    ReportBand &rodape = r.band(BandKind::PageFooter);
    rodape.height = 34;
    ReportElement regraRodape = ReportElement::rule(0, 0, largura, cinco ? 3 : 1);
    regraRodape.name = cinco ? "ShapeRodape" : "QRShape2";
    rodape.add(regraRodape);
    ReportElement banner = ReportElement::label(cinco ? " " + RelatorioPadrao::Banner() : RelatorioPadrao::Banner(),
                                                QRectF(0, 10, 330, 16), Qt::AlignLeft, QFont("Arial", 10));
    banner.name = "QRLabel4";
    rodape.add(banner);
    ReportElement emissao = ReportElement::label(RelatorioPadrao::tr("Emissão:"),
                                                 QRectF(400, 12, 50, 14));
    emissao.name = "QRLabel5";
    rodape.add(emissao);
    ReportElement quando = ReportElement::systemData(SystemField::DateTime, QRectF(452, 12, 120, 14));
    quando.name = "QRSysData1";
    rodape.add(quando);
    ReportElement pagina = ReportElement::label(RelatorioPadrao::tr("Página:"),
                                                QRectF(largura - 100, 12, 44, 14));
    pagina.name = "QRLabel6";
    rodape.add(pagina);
    // On a 718 wide page the label spans 618 to 662 and the number 664 to 718, flush with the
    // right edge.
    ReportElement numero = ReportElement::systemData(SystemField::PageNumber, QRectF(largura - 54, 12, 54, 14),
                                                     Qt::AlignRight);
    numero.name = "QRSysData2";
    rodape.add(numero);
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default()
{
    Relatorio.options.printIfEmpty = false;
    montaMoldura(Relatorio, false);
}

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    Relatorio.title = RelatorioPadrao::tr("Visualização");
    Relatorio.options.printIfEmpty = true;
    montaMoldura(Relatorio, true);
}

} // namespace korva
