/*
 * Builds the layout of a printed list without reading data: it sets bands, positions, fonts and
 * field names. The caller fills the two named header elements and then runs the definition over a
 * dataset that has the fields named in the detail band. Texts are looked up while it is built, so
 * a change of language needs a new definition.
 */
#include "RelatorioInconsistencias.h"

#include "platform/report/ReportUnits.h"

#include <QCoreApplication>

namespace korva {

using namespace platform::report;

namespace {
// The report's texts, in the language current when it is built.
QString texto(const char *source)
{
    // The source arrives as a variable, which Qt's text extraction cannot follow, so the captions
    // passed here are marked with QT_TRANSLATE_NOOP. Both places must name the same context, or
    // the lookup falls back to the Portuguese source.
    return QCoreApplication::translate("korva::RelatorioInconsistencias", source);
}
} // namespace

ReportDefinition RelatorioInconsistencias()
{
    ReportDefinition r;
    r.title = QCoreApplication::translate("korva::RelatorioInconsistencias", "Relação Inconsistências Contabilização");
    r.page.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Elements that reach the right edge are placed from this width and the last column takes what
    // is left of it, so it is read after the margins are set.
    const double largura = r.page.bandWidthPx();
    const QFont f8("Arial", 8);
    QFont f9i("Arial", 9);
    f9i.setItalic(true);
    QFont titulo("Arial", 14);
    titulo.setBold(true);

    ReportBand &cab = r.band(BandKind::PageHeader);
    cab.height = 96;
    cab.add(ReportElement::label(r.title, QRectF(0, 0, largura, 26), Qt::AlignRight | Qt::AlignVCenter, titulo));
    cab.add(ReportElement::rule(0, 30, largura));
    cab.add(ReportElement::label(QCoreApplication::translate("korva::RelatorioInconsistencias", "Empresa:"),
                                 QRectF(0, 36, 70, 16), Qt::AlignLeft, f9i));
    ReportElement empresa = ReportElement::label({}, QRectF(72, 36, largura - 72, 16), Qt::AlignLeft, f9i);
    // The element starts empty; RelatorioBeforePrint finds it by this name, as it does
    // pplbPeriodo, so a rename must be made in both places.
    empresa.name = "pplbEmpresa";
    cab.add(empresa);
    cab.add(ReportElement::label(QCoreApplication::translate("korva::RelatorioInconsistencias", "Período:"),
                                 QRectF(0, 54, 70, 16), Qt::AlignLeft, f9i));
    ReportElement periodo = ReportElement::label({}, QRectF(72, 54, largura - 72, 16), Qt::AlignLeft, f9i);
    periodo.name = "pplbPeriodo";
    cab.add(periodo);
    cab.add(ReportElement::rule(0, 73, largura));
    // columns: Empresa, Data, Chave, Espécie, Documento, Descrição
    const double x[] = {0, 56, 134, 196, 320, 440};
    // Each width ends short of the next x: 0 + 50 leaves 6 before 56, and 56 + 74 leaves 4 before
    // 134. Moving a column means adjusting both arrays.
    const double w[] = {50, 74, 56, 120, 116, largura - 440};
    const char *captions[] = {QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Empresa"),
                              QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Data"),
                              QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Chave"),
                              QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Espécie"),
                              QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Documento"),
                              QT_TRANSLATE_NOOP("korva::RelatorioInconsistencias", "Descrição")};
    // Captions, x and w share one index; 0 and 2 are right-aligned to stand over the right-aligned
    // CODIGO_EMPRESA and CHAVE values.
    for (int i = 0; i < 6; ++i)
        cab.add(ReportElement::label(texto(captions[i]), QRectF(x[i], 77, w[i], 14),
                                     (i == 0 || i == 2) ? Qt::AlignRight : Qt::AlignLeft, f8));
    cab.add(ReportElement::rule(0, 93, largura));

    ReportBand &det = r.band(BandKind::Detail);
    det.height = 16;
    det.add(ReportElement::data("CODIGO_EMPRESA", QRectF(x[0], 1, w[0], 14), Qt::AlignRight, "0", f8));
    det.add(ReportElement::data("DATA", QRectF(x[1], 1, w[1], 14), Qt::AlignLeft, "dd/mm/yyyy", f8));
    det.add(ReportElement::data("CHAVE", QRectF(x[2], 1, w[2], 14), Qt::AlignRight, "0", f8));
    det.add(ReportElement::data("ESPECIE", QRectF(x[3], 1, w[3], 14), Qt::AlignLeft, {}, f8));
    det.add(ReportElement::data("DOCUMENTO", QRectF(x[4], 1, w[4], 14), Qt::AlignLeft, {}, f8));
    // Prints the full DESCRICAO_ERRO, not the shortened DESCRICAO column that the grid shows.
    ReportElement descricao = ReportElement::data("DESCRICAO_ERRO", QRectF(x[5], 1, w[5], 14), Qt::AlignLeft, {}, f8);
    descricao.wordWrap = true;
    det.add(descricao);

    ReportBand &rod = r.band(BandKind::PageFooter);
    rod.height = 24;
    rod.add(ReportElement::rule(0, 0, largura));
    rod.add(ReportElement::label("Korva ERP - Sistema de Gestão Empresarial", QRectF(0, 5, 300, 14), Qt::AlignLeft, f8));
    rod.add(ReportElement::label(QCoreApplication::translate("korva::RelatorioInconsistencias", "Emissão:"),
                                 QRectF(330, 5, 48, 14), Qt::AlignLeft, f8));
    rod.add(ReportElement::systemData(SystemField::DateTime, QRectF(380, 5, 120, 14), Qt::AlignLeft, f8));
    rod.add(ReportElement::label(QCoreApplication::translate("korva::RelatorioInconsistencias", "Pag.:"),
                                 QRectF(largura - 80, 5, 30, 14), Qt::AlignLeft, f8));
    rod.add(ReportElement::systemData(SystemField::PageNumber, QRectF(largura - 48, 5, 48, 14), Qt::AlignRight, f8));
    return r;
}

} // namespace korva
