#include "U_Imprime_Contagem_Balanco.h"

#include "stockcount/regras/ItemBalanco.h"
#include "stockcount/regras/SituacaoBalanco.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/SqlParams.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportUnits.h"
#include "platform/services/DialogService.h"

#include <QFontMetricsF>

namespace korva {

using namespace platform::report;

namespace {

const QString Contagem = QStringLiteral("Balanco");   // the source of the header's fields

// The items of the count with their storage address in the count's warehouse (one per
// material: the stock position's).
const QStringList ItensComEndereco = platform::sqlLines(uR"(
    FROM KORVA_MAT.V_ITEM_BALANCO V
    JOIN KORVA_MAT.BALANCO B ON B.SEQUENCIAL_BALANCO = V.SEQUENCIAL_BALANCO
    LEFT JOIN KORVA_MAT.ESTOQUE E
           ON E.CODIGO_MATERIAL = V.CODIGO_MATERIAL AND E.CODIGO_ALMOXARIFADO = B.CODIGO_ALMOXARIFADO
    LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
   WHERE V.SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO)");

// The typed quantities and their units of table %1, as one line of a select list: "%1.X, ..., ".
const QString ColunaDigitada = QStringLiteral("%1.%2, %1.%3, ");
// A line's typed quantity and unit (%1 and %2 the fields): a line of readings has everything
// read in the material's stock unit in the first (%3 the quantity, %4 the unit), as the merge
// makes them an item, and nothing in the others.
const QString DigitadaDaLinha = QStringLiteral("CASE WHEN L.LIDA THEN %3 ELSE V.%1 END %1, "
                                               "CASE WHEN L.LIDA THEN %4 ELSE V.%2 END %2, ");

QStringList colunasDigitadas(const QString &tabela)
{
    QString linha = QStringLiteral("         ");
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        linha += ColunaDigitada.arg(tabela, q.Campo(), q.Unidade());
    return {linha};
}

QStringList digitadasDasLinhas()
{
    QStringList linhas;
    for (const QuantidadeDoItem &q : QuantidadesDoItem)
        linhas << QStringLiteral("         ")
                      + DigitadaDaLinha.arg(q.Campo(), q.Unidade(),
                                            q.ordinal == 1 ? QStringLiteral("L.QUANTIDADE") : QStringLiteral("0"),
                                            q.ordinal == 1 ? QStringLiteral("MT.CODIGO_UNIDADE_MEDIDA") : QStringLiteral("NULL"));
    return linhas;
}

// The lines of the full sheet: what the count has counted, line by line, as finalising will post
// it (pkg_balanco.linhas: its items, and a material's barcode readings as one line when the
// count has readings), in storage-address order, then material code; each valued at its unit
// value (what finalising writes into VALOR; readings without an item yet at the material's). A
// material's book stock, counted total, net difference and its value are the count's per
// material (pkg_balanco.materiais); a material on several lines shows them on its total line
// (the fields ..._MATERIAL, printed after its last line), none on its own lines; the shortage or
// surplus of each material is on its last line, for the totals.
const QStringList SqlFolhaCompleta = platform::sqlLines(uR"(
WITH MATERIAIS AS (
  SELECT * FROM PKG_BALANCO.MATERIAIS(:SEQUENCIAL_BALANCO)),
LINHAS AS (
  SELECT /*PRG #1562*/
         L.SEQUENCIAL_ITEM_BALANCO, L.CODIGO_MATERIAL, MT.NOME NOME_MATERIAL,)") + digitadasDasLinhas() + platform::sqlLines(uR"(
         L.QUANTIDADE, COALESCE(L.VALOR_UNITARIO, X.CUSTO_UNITARIO) VALOR_UNITARIO, EA.DESCRICAO ENDERECO
    FROM PKG_BALANCO.LINHAS(:SEQUENCIAL_BALANCO) L
    JOIN KORVA_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = L.CODIGO_MATERIAL
    JOIN KORVA_MAT.BALANCO B ON B.SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO
    LEFT JOIN KORVA_MAT.V_ITEM_BALANCO V ON V.SEQUENCIAL_ITEM_BALANCO = L.SEQUENCIAL_ITEM_BALANCO AND NOT L.LIDA
    LEFT JOIN MATERIAIS X ON X.CODIGO_MATERIAL = L.CODIGO_MATERIAL
    LEFT JOIN KORVA_MAT.ESTOQUE E
           ON E.CODIGO_MATERIAL = L.CODIGO_MATERIAL AND E.CODIGO_ALMOXARIFADO = B.CODIGO_ALMOXARIFADO
    LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO),
ITENS AS (
  SELECT L.*, ROUND(L.QUANTIDADE * L.VALOR_UNITARIO, 2) VALOR,
         COUNT(*) OVER M LINHAS,
         ROW_NUMBER() OVER (PARTITION BY L.CODIGO_MATERIAL ORDER BY L.SEQUENCIAL_ITEM_BALANCO) LINHA,
         SUM(ROUND(L.QUANTIDADE * L.VALOR_UNITARIO, 2)) OVER M VALOR_MATERIAL
    FROM LINHAS L
  WINDOW M AS (PARTITION BY L.CODIGO_MATERIAL)),
DIFERENCAS AS (
  SELECT I.*, X.ESTOQUE ESTOQUE_MATERIAL, X.QUANTIDADE QUANTIDADE_MATERIAL, X.DIFERENCA DIFERENCA_MATERIAL,
         X.VALOR VALOR_DIFERENCA
    FROM ITENS I
    LEFT JOIN MATERIAIS X ON X.CODIGO_MATERIAL = I.CODIGO_MATERIAL)
SELECT D.SEQUENCIAL_ITEM_BALANCO, D.CODIGO_MATERIAL, D.NOME_MATERIAL,
       COALESCE(D.ENDERECO, :SEM_ENDERECO) ENDERECO_ALMOXARIFADO,
       CASE WHEN D.LINHAS = 1 THEN D.ESTOQUE_MATERIAL END QUANTIDADE_ESTOQUE,
       D.QUANTIDADE,
       CASE WHEN D.LINHAS = 1 THEN D.DIFERENCA_MATERIAL END QUANTIDADE_DIFERENCA,
       D.VALOR,)") + colunasDigitadas(QStringLiteral("D")) + platform::sqlLines(uR"(
       CASE WHEN D.LINHAS > 1 THEN 1 END VARIAS_LINHAS,
       D.ESTOQUE_MATERIAL, D.QUANTIDADE_MATERIAL, D.DIFERENCA_MATERIAL, D.VALOR_MATERIAL,
       CASE WHEN LAG(D.ENDERECO) OVER O IS DISTINCT FROM D.ENDERECO
              OR ROW_NUMBER() OVER O = 1 THEN 1 END NOVO_ENDERECO,
       CASE WHEN D.LINHA = D.LINHAS AND D.DIFERENCA_MATERIAL < 0 THEN D.DIFERENCA_MATERIAL END FALTA,
       CASE WHEN D.LINHA = D.LINHAS AND D.DIFERENCA_MATERIAL < 0 THEN D.VALOR_DIFERENCA END FALTA_VALOR,
       CASE WHEN D.LINHA = D.LINHAS AND D.DIFERENCA_MATERIAL > 0 THEN D.DIFERENCA_MATERIAL END SOBRA,
       CASE WHEN D.LINHA = D.LINHAS AND D.DIFERENCA_MATERIAL > 0 THEN D.VALOR_DIFERENCA END SOBRA_VALOR
  FROM DIFERENCAS D
WINDOW O AS (ORDER BY D.ENDERECO IS NULL, D.ENDERECO, D.CODIGO_MATERIAL, D.SEQUENCIAL_ITEM_BALANCO)
 ORDER BY D.ENDERECO IS NULL, D.ENDERECO, D.CODIGO_MATERIAL, D.SEQUENCIAL_ITEM_BALANCO)");

// The lines of the blind sheet: each material of the count once, in the same order, with its
// stock unit and an empty quantity to be written in.
const QStringList SqlFolhaCega = platform::sqlLines(uR"(
WITH MATERIAIS AS (
  SELECT /*PRG #1562*/
         V.CODIGO_MATERIAL, MAX(V.NOME_MATERIAL) NOME_MATERIAL,
         MAX(V.UNIDADE_MEDIDA_MATERIAL) UNIDADE_MEDIDA_MATERIAL, MAX(EA.DESCRICAO) ENDERECO)") + ItensComEndereco + platform::sqlLines(uR"(
   GROUP BY V.CODIGO_MATERIAL)
SELECT M.CODIGO_MATERIAL, M.NOME_MATERIAL, M.UNIDADE_MEDIDA_MATERIAL,
       COALESCE(M.ENDERECO, :SEM_ENDERECO) ENDERECO_ALMOXARIFADO,
       CAST(NULL AS NUMERIC) QUANTIDADE_CONTADA,
       CASE WHEN LAG(M.ENDERECO) OVER O IS DISTINCT FROM M.ENDERECO
              OR ROW_NUMBER() OVER O = 1 THEN 1 END NOVO_ENDERECO
  FROM MATERIAIS M
WINDOW O AS (ORDER BY M.ENDERECO IS NULL, M.ENDERECO, M.CODIGO_MATERIAL)
 ORDER BY M.ENDERECO IS NULL, M.ENDERECO, M.CODIGO_MATERIAL)");

// Situations by code (SituacaoBalanco), in the language of the sheet.
const char *const Situacoes[] = {QT_TRANSLATE_NOOP("korva::TF_Imprime_Contagem_Balanco", "Pendente"),
                                 QT_TRANSLATE_NOOP("korva::TF_Imprime_Contagem_Balanco", "Iniciado"),
                                 QT_TRANSLATE_NOOP("korva::TF_Imprime_Contagem_Balanco", "Finalizado")};

QFont fonte(int pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"), pontos);
    f.setBold(negrito);
    return f;
}

// A caption as wide as its text needs, growing away from its aligned side: a translation longer
// than the Portuguese is never cut.
ReportElement legenda(const QString &texto, const QRectF &rect, Qt::Alignment alinhamento, const QFont &f)
{
    ReportElement e = ReportElement::label(texto, rect, alinhamento, f);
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

ReportElement noPlanilha(ReportElement e, int linha, int coluna)
{
    e.sheetLine = linha;
    e.sheetColumn = coluna;
    return e;
}

// A column title of the sheet (texto untranslated), in millimetres.
struct Titulo {
    const char *texto;
    double left, width;
    Qt::Alignment alinhamento;
};

// The column titles, under the count's header; in the spreadsheet, on their own line.
void poeTitulos(ReportBand &cab, std::initializer_list<Titulo> titulos)
{
    for (const Titulo &t : titulos)
        cab.add(noPlanilha(ReportElement::label(TF_Imprime_Contagem_Balanco::tr(t.texto), mmRect(t.left, 8.8, t.width, 3.2),
                                                t.alinhamento, fonte(7)),
                           4, -1));
}

// A line that opens each storage address (the rows say where one starts), its name at
// `nome` mm or past its caption.
void poeEnderecos(ReportDefinition &r, double nome, double topo, double altura)
{
    r.groupField = QStringLiteral("CODIGO_MATERIAL");
    ReportBand &endereco = r.band(BandKind::GroupHeader);
    endereco.height = mmToPx(altura);
    endereco.printWhen = QStringLiteral("NOVO_ENDERECO");
    const ReportElement rotulo = legenda(TF_Imprime_Contagem_Balanco::tr("Endereço :"), mmRect(0.5, topo, 20, 3.6),
                                         Qt::AlignLeft, fonte(7, true));
    endereco.add(rotulo);
    QRectF caixa = mmRect(nome, topo, 120, 3.6);
    caixa.setLeft(depoisDe(rotulo, caixa.left()));
    endereco.add(ReportElement::data(QStringLiteral("ENDERECO_ALMOXARIFADO"), caixa, Qt::AlignLeft, {}, fonte(7, true)));
}

} // namespace

TF_Imprime_Contagem_Balanco::TF_Imprime_Contagem_Balanco(platform::Dataset *itens, platform::Dataset *balanco)
    : m_itensJanela(itens), m_balanco(balanco)
{
    OutrosDataSets.insert(Contagem, balanco);
    setTitulo(tr("Contagem Balanço"));

    // ---- page header: the default frame, placed as this sheet has it
    Relatorio.band(BandKind::PageHeader).height = mmToPx(14.7);
    elemento(QStringLiteral("QRImage1")).rect = mmRect(0.5, 0, 38.6, 12.4);
    ReportElement &titulo = elemento(QStringLiteral("QRLabel1"));
    titulo.font = fonte(14);
    titulo.rect.moveTop(mmToPx(5.3));
    titulo.alignment = Qt::AlignRight | Qt::AlignTop;
    elemento(QStringLiteral("QRShape1")).rect.moveTop(mmToPx(13.0));

    // ---- the default footer, at 8 point in this report; pages numbered "n de m"
    ReportBand &rod = Relatorio.band(BandKind::PageFooter);
    rod.height = mmToPx(9.1);
    elemento(QStringLiteral("QRLabel4")).rect.moveLeft(mmToPx(0.3));
    elemento(QStringLiteral("QRLabel5")).rect.moveLeft(mmToPx(112.4));
    elemento(QStringLiteral("QRSysData1")).rect.moveLeft(mmToPx(128.1));
    elemento(QStringLiteral("QRLabel6")).rect.moveLeft(mmToPx(167.0));
    elemento(QStringLiteral("QRSysData2")).system = SystemField::PageOfPages;
    for (const char *n : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        elemento(QLatin1String(n)).font = fonte(8);

    setFolha(Folha::Completa);
}

TF_Imprime_Contagem_Balanco::~TF_Imprime_Contagem_Balanco() = default;

void TF_Imprime_Contagem_Balanco::setContagem(const QString &numero)
{
    m_numero = numero;
    setTitulo(m_folha == Folha::Cega ? tr("Contagem Balanço (às cegas) : %1").arg(numero)
                                     : tr("Contagem Balanço : %1").arg(numero));
}

void TF_Imprime_Contagem_Balanco::setFolha(Folha folha)
{
    m_folha = folha;
    m_itens.reset();
    Relatorio.groupField.clear();
    for (BandKind b : {BandKind::ColumnHeader, BandKind::GroupHeader, BandKind::Detail, BandKind::GroupFooter,
                       BandKind::Summary})
        Relatorio.band(b) = ReportBand();
    montaCabecalho();
    if (folha == Folha::Cega)
        montaCega();
    else
        montaCompleta();
    if (!m_numero.isEmpty())
        setContagem(m_numero);
}

// The count (date, warehouse, user, situation) on every page, above the column titles. Long
// names wrap inside their boxes; the column titles move down with them.
void TF_Imprime_Contagem_Balanco::montaCabecalho()
{
    ReportBand &cab = Relatorio.band(BandKind::ColumnHeader);
    cab.height = mmToPx(13.4);
    const double largura = Relatorio.page.bandWidthPx();
    struct Cabecalho {
        const char *legenda;
        double legendaLeft;
        const char *campo;
        double left, right;   // the name's box: up to the next caption
        bool quebra;
    };
    const Cabecalho linhas[] = {{QT_TR_NOOP("Data :"), 0.3, "DATA", 9.3, 40.2, false},
                                {QT_TR_NOOP("Almoxarifado :"), 41.2, "NOME_ALMOXARIFADO", 61.2, 121.7, true},
                                {QT_TR_NOOP("Usuário :"), 122.7, "NOME_USUARIO", 135.3, 190.0, true}};
    int linha = 0;
    for (const Cabecalho &c : linhas) {
        // in the spreadsheet, one line each: the caption in the first column, the value beside it
        const ReportElement l = noPlanilha(legenda(tr(c.legenda), mmRect(c.legendaLeft, 0.2, 20, 4), Qt::AlignLeft, fonte(8)),
                                           linha, 0);
        cab.add(l);
        QRectF r = mmRect(c.left, 0.2, c.right - c.left, 4);
        r.setLeft(depoisDe(l, r.left()));
        ReportElement e = ReportElement::data(QLatin1String(c.campo), r, Qt::AlignLeft, c.quebra ? QString() : "dd/mm/yyyy",
                                              fonte(8));
        e.source = Contagem;
        e.wordWrap = c.quebra;
        cab.add(noPlanilha(e, linha++, 1));
    }
    const ReportElement s = noPlanilha(legenda(tr("Situação :"), mmRect(0.3, 4.4, 20, 4), Qt::AlignLeft, fonte(8)), linha, 0);
    cab.add(s);
    ReportElement situacao = ReportElement::label(QString(), mmRect(9.3, 4.4, 60, 4), Qt::AlignLeft, fonte(8));
    situacao.rect.moveLeft(depoisDe(s, situacao.rect.left()));
    situacao.name = QStringLiteral("L_Situacao");
    cab.add(noPlanilha(situacao, linha, 1));
    cab.add(ReportElement::rule(0, mmToPx(12.0), largura));
}

void TF_Imprime_Contagem_Balanco::montaCompleta()
{
    poeTitulos(Relatorio.band(BandKind::ColumnHeader),
               {Titulo{QT_TR_NOOP("Código"), 0.3, 11.8, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Material"), 12.9, 8.8, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Estoque"), 91.4, 10.0, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Conferida"), 103.0, 11.2, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Diferença"), 116.3, 11.2, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Valor"), 135.8, 6.6, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Qtdade1"), 143.7, 9.9, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 154.3, 4.3, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Qtdade2"), 159.6, 9.9, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 170.0, 4.3, Qt::AlignLeft},
                            Titulo{QT_TR_NOOP("Qtdade3"), 175.3, 10.4, Qt::AlignRight},
                            Titulo{QT_TR_NOOP("Un."), 186.4, 3.6, Qt::AlignLeft}});
    poeEnderecos(Relatorio, 12.9, 0.6, 4.6);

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
                            Coluna{"VALOR", 131.8, 10.6, dir, ",0.00"}}) {
        ReportElement e = ReportElement::data(QLatin1String(c.campo), mmRect(c.left, 0, c.width, 4.3), c.alinhamento,
                                              QLatin1String(c.mask), fonte(7));
        e.wordWrap = qstrcmp(c.campo, "NOME_MATERIAL") == 0;   // long names grow their line
        det.add(e);
    }
    // each typed quantity and its unit, in the order of the quantities: where each starts and
    // its width (the page has room for these three)
    const struct {
        double quantidade, larguraQuantidade, unidade, larguraUnidade;
    } digitadas[] = {{143.7, 9.9, 154.3, 4.5}, {159.6, 9.9, 170.0, 4.5}, {175.3, 10.4, 186.0, 3.6}};
    static_assert(std::size(digitadas) == NumeroDeQuantidades, "a place on the sheet for each typed quantity");
    for (const QuantidadeDoItem &q : QuantidadesDoItem) {
        const auto &d = digitadas[q.ordinal - 1];
        det.add(ReportElement::data(q.Campo(), mmRect(d.quantidade, 0, d.larguraQuantidade, 4.3), dir,
                                    QStringLiteral(",0.000"), fonte(7)));
        det.add(ReportElement::data(q.Unidade(), mmRect(d.unidade, 0, d.larguraUnidade, 4.3), esq, QString(), fonte(7)));
    }

    // ---- a material on several lines: its book stock, counted total and net difference once
    ReportBand &material = Relatorio.band(BandKind::GroupFooter);
    material.height = mmToPx(4.3);
    material.printWhen = QStringLiteral("VARIAS_LINHAS");
    QFont italico = fonte(7);
    italico.setItalic(true);
    material.add(ReportElement::label(tr("Total do material"), mmRect(12.9, 0, 79.2, 4.3), Qt::AlignRight, italico));
    for (const Coluna &c : {Coluna{"ESTOQUE_MATERIAL", 92.8, 8.6, dir, ",0.000"},
                            Coluna{"QUANTIDADE_MATERIAL", 103.0, 11.2, dir, ",0.000"},
                            Coluna{"DIFERENCA_MATERIAL", 116.3, 11.2, dir, ",0.000"},
                            Coluna{"VALOR_MATERIAL", 131.8, 10.6, dir, ",0.00"}})
        material.add(ReportElement::data(QLatin1String(c.campo), mmRect(c.left, 0, c.width, 4.3), c.alinhamento,
                                         QLatin1String(c.mask), italico));

    // ---- totals: value and items, shortages and surpluses (lines and value), signatures; in
    // the spreadsheet the sums under their columns, each count beside its caption
    enum { ColunaConferida = 3, ColunaDiferenca, ColunaValor, ColunaItens, ColunaContagem };
    ReportBand &soma = Relatorio.band(BandKind::Summary);
    soma.add(noPlanilha(legenda(tr("Total :"), mmRect(111.0, 2.5, 7.9, 4), Qt::AlignLeft, fonte(8)), -1, ColunaDiferenca));
    soma.add(noPlanilha(ReportElement::expression(QStringLiteral("SUM(VALOR)"), mmRect(119.9, 2.5, 22.7, 4), Qt::AlignRight,
                                                  QStringLiteral(",0.00"), fonte(8)),
                        -1, ColunaValor));
    struct Total {
        const char *legenda, *itens, *contagem, *quantidade, *valor;
        double topo;
    };
    const Total totais[] = {
        {nullptr, QT_TR_NOOP("Total de Itens :"), "COUNT", nullptr, nullptr, 2.5},
        {QT_TR_NOOP("Faltas :"), QT_TR_NOOP("Itens com falta :"), "COUNT(FALTA)", "SUM(FALTA)", "SUM(FALTA_VALOR)", 7.0},
        {QT_TR_NOOP("Sobras :"), QT_TR_NOOP("Itens com sobra :"), "COUNT(SOBRA)", "SUM(SOBRA)", "SUM(SOBRA_VALOR)", 11.5}};
    // the three counts in one column, past the longest of their captions
    double colunaContagens = mmToPx(168.3);
    for (const Total &t : totais)
        colunaContagens = qMax(colunaContagens,
                               depoisDe(legenda(tr(t.itens), mmRect(148.7, 0, 18.9, 4), Qt::AlignLeft, fonte(8)), 0));
    for (const Total &t : totais) {
        if (t.quantidade) {
            soma.add(noPlanilha(ReportElement::label(tr(t.legenda), mmRect(60.0, t.topo, 55.5, 4), Qt::AlignRight, fonte(8)),
                                -1, ColunaConferida));
            soma.add(noPlanilha(ReportElement::expression(QLatin1String(t.quantidade), mmRect(116.3, t.topo, 11.2, 4),
                                                          Qt::AlignRight, QStringLiteral(",0.000"), fonte(8)),
                                -1, ColunaDiferenca));
            soma.add(noPlanilha(ReportElement::expression(QLatin1String(t.valor), mmRect(128.5, t.topo, 14.1, 4),
                                                          Qt::AlignRight, QStringLiteral(",0.00"), fonte(8)),
                                -1, ColunaValor));
        }
        soma.add(noPlanilha(legenda(tr(t.itens), mmRect(148.7, t.topo, 18.9, 4), Qt::AlignLeft, fonte(8)), -1, ColunaItens));
        QRectF contagem = mmRect(168.3, t.topo, 16.9, 4);
        contagem.moveLeft(colunaContagens);
        soma.add(noPlanilha(ReportElement::expression(QLatin1String(t.contagem), contagem, Qt::AlignLeft, QStringLiteral("0"),
                                                      fonte(8)),
                            -1, ColunaContagem));
    }
    montaAssinaturas(17.0);
}

void TF_Imprime_Contagem_Balanco::montaCega()
{
    poeTitulos(Relatorio.band(BandKind::ColumnHeader), {Titulo{QT_TR_NOOP("Código"), 0.3, 11.8, Qt::AlignLeft},
                                                        Titulo{QT_TR_NOOP("Material"), 14.0, 8.8, Qt::AlignLeft},
                                                        Titulo{QT_TR_NOOP("Un."), 122.0, 8.0, Qt::AlignLeft},
                                                        Titulo{QT_TR_NOOP("Quantidade contada"), 135.0, 54.6,
                                                               Qt::AlignLeft}});
    poeEnderecos(Relatorio, 14.0, 1.0, 5.0);

    // a line tall enough to write the quantity on its rule
    ReportBand &det = Relatorio.band(BandKind::Detail);
    det.height = mmToPx(6.5);
    det.add(ReportElement::data(QStringLiteral("CODIGO_MATERIAL"), mmRect(0.5, 1.5, 11.6, 4.3), Qt::AlignRight, {}, fonte(7)));
    ReportElement nome = ReportElement::data(QStringLiteral("NOME_MATERIAL"), mmRect(14.0, 1.5, 106.0, 4.3), Qt::AlignLeft,
                                             {}, fonte(7));
    nome.wordWrap = true;
    det.add(nome);
    det.add(ReportElement::data(QStringLiteral("UNIDADE_MEDIDA_MATERIAL"), mmRect(122.0, 1.5, 11.0, 4.3), Qt::AlignLeft,
                                {}, fonte(7)));
    det.add(ReportElement::data(QStringLiteral("QUANTIDADE_CONTADA"), mmRect(135.0, 1.5, 54.6, 4.3), Qt::AlignRight,
                                QStringLiteral(",0.000"), fonte(7)));
    det.add(ReportElement::rule(mmToPx(135.0), mmToPx(5.6), mmToPx(54.6), 0.6));

    ReportBand &soma = Relatorio.band(BandKind::Summary);
    const ReportElement l = legenda(tr("Total de Itens :"), mmRect(148.7, 2.5, 18.9, 4), Qt::AlignLeft, fonte(8));
    soma.add(l);
    QRectF contagem = mmRect(168.3, 2.5, 16.9, 4);
    contagem.moveLeft(depoisDe(l, contagem.left()));
    soma.add(ReportElement::expression(QStringLiteral("COUNT"), contagem, Qt::AlignLeft, QStringLiteral("0"), fonte(8)));
    montaAssinaturas(8.0);
}

// Signature and date lines of counter, checker and supervisor, side by side, after the totals:
// on the last page.
void TF_Imprime_Contagem_Balanco::montaAssinaturas(double topo)
{
    ReportBand &soma = Relatorio.band(BandKind::Summary);
    const char *const quem[] = {QT_TR_NOOP("Contador"), QT_TR_NOOP("Conferente"), QT_TR_NOOP("Supervisor")};
    for (int i = 0; i < 3; ++i) {
        const double x = 2.0 + i * 64.0;
        soma.add(ReportElement::rule(mmToPx(x), mmToPx(topo + 7.0), mmToPx(56.0), 0.8));
        soma.add(ReportElement::label(tr(quem[i]), mmRect(x, topo + 7.6, 56.0, 4), Qt::AlignHCenter, fonte(8)));
        soma.add(ReportElement::label(tr("Data : ____/____/________"), mmRect(x, topo + 12.0, 56.0, 4), Qt::AlignHCenter,
                                      fonte(8)));
    }
    soma.height = mmToPx(topo + 17.0);
}

bool TF_Imprime_Contagem_Balanco::finalizada() const
{
    const platform::Field *situacao = m_balanco ? m_balanco->findField(QStringLiteral("SITUACAO")) : nullptr;
    return situacao && situacao->asInteger() == CodigoSituacao(SituacaoBalanco::Finalizado);
}

void TF_Imprime_Contagem_Balanco::LeItens()
{
    auto q = std::make_unique<platform::Query>(&Data_Base());
    q->setSql(m_folha == Folha::Cega ? SqlFolhaCega : SqlFolhaCompleta);
    q->param(QStringLiteral("SEQUENCIAL_BALANCO"))
        .setAsFloat(m_balanco ? m_balanco->fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat() : 0);
    q->param(QStringLiteral("SEM_ENDERECO")).setAsString(tr("Sem endereço"));
    q->open();
    m_itens = std::move(q);
    DataSet = m_itens.get();
}

void TF_Imprime_Contagem_Balanco::BeforePrint()
{
    F_Relatorio_DefaultBeforePrint();
    if (!m_itens)
        LeItens();
    const int situacao = m_balanco ? int(m_balanco->fieldByName(QStringLiteral("SITUACAO")).asInteger()) : -1;
    elemento(QStringLiteral("L_Situacao")).text = situacao >= 0 && situacao <= CodigoSituacao(SituacaoBalanco::Finalizado) ? tr(Situacoes[situacao]) : QString();
}

void TF_Imprime_Contagem_Balanco::Visualiza(QWidget *parent)
{
    if (m_itensJanela && m_itensJanela->updatesPending()) {
        // the sheet prints what is stored; the paper must not differ from the screen
        platform::dialogs::messageDlg(tr("Grave os itens da contagem antes de imprimir a folha."),
                                      platform::DialogKind::Warning, platform::Ok);
        return;
    }
    if (!finalizada()) {
        const platform::DialogButton escolha = platform::dialogs::messageDlg(
            tr("Imprimir a folha às cegas para os contadores (sem estoque, diferença e valor)?\n"
               "Sim: folha às cegas.  Não: folha completa."),
            platform::DialogKind::Confirmation, platform::Yes | platform::No | platform::Cancel);
        if (escolha == platform::Cancel)
            return;
        setFolha(escolha == platform::Yes ? Folha::Cega : Folha::Completa);
    }
    TF_Relatorio_Default::Visualiza(parent);
}

} // namespace korva
