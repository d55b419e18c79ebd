#include "U_Imprime_Contagem_Balanco.h"

#include "platform/report/reportfonts.h"
#include "platform/report/reportunits.h"

#include <QFontMetricsF>

namespace korva {

using namespace report;

namespace {

const QString Contagem = QStringLiteral("Balanco");   // the source of the header's fields

// A caption as wide as its text needs, growing away from its aligned side: a translation longer
// than the Portuguese is never cut. The sheet's captions are taken in the language of the moment
// it is built.
ReportElement legenda(const QString &texto, const QRectF &rect, Qt::Alignment alinhamento, const QFont &fonte)
{
    ReportElement e = ReportElement::label(texto, rect, alinhamento, fonte);
    e.autoSize = true;
    return e;
}

// The left edge of what follows a left-aligned caption: where the design puts it, or just past
// the caption's text when a translation runs longer (as close as the design's tightest pair).
double depoisDe(const ReportElement &legenda, double esquerda)
{
    const double texto = QFontMetricsF(ReportFonts::resolve(legenda.font)).horizontalAdvance(legenda.text);
    return qMax(esquerda, legenda.rect.left() + texto + mmToPx(0.7));
}

} // namespace

TF_Imprime_Contagem_Balanco::TF_Imprime_Contagem_Balanco(platform::Dataset *itens, platform::Dataset *balanco)
{
    DataSet = itens;
    OutrosDataSets.insert(Contagem, balanco);
    setTitulo(tr("Contagem Balanço"));

    const QFont f8(QStringLiteral("Arial"), 8);
    const double largura = Relatorio.page.bandWidthPx();

    // ---- page header: the default frame, placed as this sheet has it
    Relatorio.band(BandKind::PageHeader).height = mmToPx(14.7);
    elemento(QStringLiteral("QRImage1")).rect = mmRect(0.5, 0, 38.6, 12.4);
    ReportElement &titulo = elemento(QStringLiteral("QRLabel1"));
    titulo.font = QFont(QStringLiteral("Arial"), 14);
    titulo.rect.moveTop(mmToPx(5.3));
    titulo.alignment = Qt::AlignRight | Qt::AlignTop;
    elemento(QStringLiteral("QRShape1")).rect.moveTop(mmToPx(13.0));
    const QFont f7(QStringLiteral("Arial"), 7);

    // ---- column header: the count, then the column titles
    ReportBand &cab = Relatorio.band(BandKind::ColumnHeader);
    cab.height = mmToPx(10.4);
    struct Cabecalho {
        const char *legenda;
        double legendaLeft, legendaWidth;
        const char *campo;
        double left, width;
        const char *mask;
    };
    for (const Cabecalho &c :
         {Cabecalho{QT_TR_NOOP("Data :"), 0.3, 7.6, "DATA", 9.3, 7.9, "dd/mm/yyyy"},
          Cabecalho{QT_TR_NOOP("Almoxarifado :"), 41.2, 18.9,
                    "NOME_ALMOXARIFADO", 61.2, 31.4, ""},
          Cabecalho{QT_TR_NOOP("Usuário :"), 122.7, 11.6, "NOME_USUARIO",
                    135.3, 21.7, ""}}) {
        const ReportElement l = legenda(tr(c.legenda), mmRect(c.legendaLeft, 0.2, c.legendaWidth, 4), Qt::AlignLeft, f8);
        cab.add(l);
        QRectF r = mmRect(c.left, 0.2, c.width, 4);
        r.moveLeft(depoisDe(l, r.left()));
        ReportElement e = ReportElement::data(QLatin1String(c.campo), r, Qt::AlignLeft, QLatin1String(c.mask), f8);
        e.source = Contagem;
        e.autoSize = true;   // the text is never cut; the next caption leaves it room
        cab.add(e);
    }
    struct Titulo {
        const char *texto;
        double left, width;
        Qt::Alignment alinhamento;
    };
    for (const Titulo &t : {Titulo{QT_TR_NOOP("Código"), 0.3, 7.9, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Material"), 12.9, 8.8, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Estoque"), 91.4, 9.9, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Conferida"), 103.0, 11.2, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Diferença"), 116.3, 11.2, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Valor"), 135.8, 6.6, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Qtdade1"), 143.7, 9.9, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 154.3, 4.3, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Qtdade2"), 159.6, 9.9, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 170.0, 4.3, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Qtdade3"), 175.3, 10.4, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 186.4, 4.3, Qt::AlignLeft}})
        cab.add(legenda(tr(t.texto), mmRect(t.left, 6.0, t.width, 3.4), t.alinhamento, f7));
    cab.add(ReportElement::rule(0, mmToPx(8.7), largura));

    // ---- one line per item
    ReportBand &det = Relatorio.band(BandKind::Detail);
    det.height = mmToPx(4.3);
    struct Coluna {
        const char *campo;
        double left, width;
        Qt::Alignment alinhamento;
        const char *mask;
    };
    const Qt::Alignment dir = Qt::AlignRight, esq = Qt::AlignLeft;
    for (const Coluna &c : {Coluna{"CODIGO_MATERIAL", 0.5, 11.6, dir, ""},
                            Coluna{"NOME_MATERIAL", 12.9, 79.2, esq, ""},
                            Coluna{"QUANTIDADE_ESTOQUE", 92.8, 8.6, dir, ",0.000"},
                            Coluna{"QUANTIDADE", 103.0, 11.2, dir, ",0.000"},
                            Coluna{"QUANTIDADE_DIFERENCA", 116.3, 11.2, dir, ",0.000"},
                            Coluna{"VALOR", 131.8, 10.6, dir, ",0.00"},
                            Coluna{"QUANTIDADE_DIGITADA", 143.7, 9.9, dir, ",0.000"},
                            Coluna{"CODIGO_UNIDADE_MEDIDA", 154.3, 4.5, esq, ""},
                            Coluna{"QUANTIDADE_DIGITADA2", 159.6, 9.9, dir, ",0.000"},
                            Coluna{"CODIGO_UNIDADE_MEDIDA2", 170.0, 4.5, esq, ""},
                            Coluna{"QUANTIDADE_DIGITADA3", 175.3, 10.4, dir, ",0.000"},
                            Coluna{"CODIGO_UNIDADE_MEDIDA3", 186.0, 3.6, esq, ""}}) {
        ReportElement e = ReportElement::data(QLatin1String(c.campo), mmRect(c.left, 0, c.width, 4.3), c.alinhamento,
                                              QLatin1String(c.mask), f7);
        e.wordWrap = qstrcmp(c.campo, "NOME_MATERIAL") == 0;   // long names grow their line
        det.add(e);
    }

    // ---- totals
    ReportBand &soma = Relatorio.band(BandKind::Summary);
    soma.height = mmToPx(6.9);
    soma.add(legenda(tr("Total :"), mmRect(111.0, 2.5, 7.9, 4),
                     Qt::AlignLeft, f8));
    soma.add(ReportElement::expression(QStringLiteral("SUM(VALOR)"), mmRect(119.9, 2.5, 22.7, 4), Qt::AlignRight,
                                       QStringLiteral(",0.00"), f8));
    const ReportElement totalItens = legenda(tr("Total de Itens :"),
                                        mmRect(148.7, 2.5, 18.9, 4), Qt::AlignLeft, f8);
    soma.add(totalItens);
    QRectF contagem = mmRect(168.3, 2.5, 16.9, 4);
    contagem.moveLeft(depoisDe(totalItens, contagem.left()));
    soma.add(ReportElement::expression(QStringLiteral("COUNT"), contagem, Qt::AlignLeft, QStringLiteral("0"), f8));

    // ---- the default footer, at 8 point in this report
    ReportBand &rod = Relatorio.band(BandKind::PageFooter);
    rod.height = mmToPx(9.1);
    elemento(QStringLiteral("QRLabel4")).font = f8;
    elemento(QStringLiteral("QRLabel4")).rect.moveLeft(mmToPx(0.3));
    elemento(QStringLiteral("QRLabel5")).rect.moveLeft(mmToPx(112.4));
    elemento(QStringLiteral("QRSysData1")).rect.moveLeft(mmToPx(128.1));
    elemento(QStringLiteral("QRLabel6")).rect.moveLeft(mmToPx(167.0));
    for (const char *n : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        elemento(QLatin1String(n)).font = f8;
}

void TF_Imprime_Contagem_Balanco::setContagem(const QString &numero)
{
    setTitulo(tr("Contagem Balanço : %1").arg(numero));
}

} // namespace korva
