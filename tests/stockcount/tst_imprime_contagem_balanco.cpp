// The count sheet of a count: its text as a PDF shows it, the totals across pages, a name long
// enough to wrap, the spreadsheet, and the count detail window's "&Imprime".

#include "../framework/Fixture.h"
#include "../report/ReportTestUtil.h"
#include "../support/Idioma.h"
#include "../support/ModalWatch.h"

#include "data/U_Datamodule_Library.h"
#include "search/SearchDialogs.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Contagem_Balanco_Detalhe_Item.h"
#include "stockcount/U_Imprime_Contagem_Balanco.h"

#include "platform/report/ReportDialogs.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportXlsxWriter.h"
#include "platform/services/ScriptedDialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>

using namespace korva;
using namespace platform::report;

namespace {

QString executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

const QString NomeLongo = QStringLiteral(
    "Parafuso sextavado de aço inoxidável AISI 304 com porca e arruela lisa M10 x 60 mm rosca total - caixa com 50 peças");

// A sixty-character warehouse name and a long user name, wider than their boxes in the header.
const QString Almoxarifado60 = QStringLiteral("ALMOXARIFADO CENTRAL DE MANUTENCAO INDUSTRIAL E REPOSICAO GE");
const QString UsuarioLongo = QStringLiteral("Maria Aparecida dos Santos Figueiredo de Albuquerque Cavalcanti");

// Codes printed in the code column of the sheet's lines, in page order.
QStringList codigosImpressos(const ReportDocument &doc)
{
    QStringList codigos;
    const double coluna = mmToPx(10) + mmToPx(0.5);   // left margin, then the column
    for (const LaidOutPage &page : doc.pages)
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && qAbs(item.rect.left() - coluna) < 1
                && QRegularExpression("^\\d+$").match(item.text).hasMatch())
                codigos << item.text;
    return codigos;
}

// The texts of a page, in the order laid out, joined by spaces.
QString textoDaPagina(const ReportDocument &doc, int pagina)
{
    return reporttest::pageTexts(doc, pagina).join(u' ');
}

// A number as the sheet prints it ("-1.074,500").
double numero(const QString &texto)
{
    QString t = texto;
    return t.remove(u'.').replace(u',', u'.').toDouble();
}

// The lines of the document: the texts whose tops are level, left to right.
QList<QList<PlacedItem>> linhas(const ReportDocument &doc)
{
    QList<QList<PlacedItem>> todas;
    for (const LaidOutPage &page : doc.pages) {
        QMap<int, QList<PlacedItem>> porTopo;
        for (const PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Text && !item.text.isEmpty())
                porTopo[qRound(item.rect.top())] << item;
        for (QList<PlacedItem> &l : porTopo) {
            std::sort(l.begin(), l.end(), [](const PlacedItem &a, const PlacedItem &b) { return a.rect.left() < b.rect.left(); });
            todas << l;
        }
    }
    return todas;
}

// The text of a line ending at `direita` mm from the left margin (a right-aligned column).
QString naColuna(const QList<PlacedItem> &linha, double direita)
{
    for (const PlacedItem &item : linha)
        if (qAbs(item.rect.right() - mmToPx(10 + direita)) < 1)
            return item.text;
    return {};
}

} // namespace

class TestImprimeContagemBalanco : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<QWidget> dono;
    std::unique_ptr<TF_Contagem_Balanco> lista;
    QTemporaryDir dir;

    // Count 70 of warehouse 1: `itens` items of materials 1.., item 1 with the long name; the
    // book stock of material g in the ledger is g (what its item was typed against).
    void contagem(int itens)
    {
        testdb::run(fx.olho, QStringLiteral(
            "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 1 and codigo_material between 1 and %1;"
            "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, "
            "quantidade, custo_unitario, origem, documento) select nextval('korva_mat.sq_movimento_estoque'), g, 1, "
            "'2026-01-10', g, 1.25, 'EN', 'TESTE' from generate_series(1, %1) g;"
            "delete from korva_mat.item_balanco where sequencial_balanco = 70;"
            "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
            "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, codigo_unidade_medida2, quantidade_digitada3, "
            "quantidade, quantidade_estoque, valor_unitario, valor, origem) "
            "select 70000 + g, 70, g, 'UN', g + 0.5, 2, 'CX', 0, g + 0.5, g, 1.25, 1000.5 + g, 'M' "
            "from generate_series(1, %1) g").arg(itens));
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {70}));
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        d->Q_Item_Balanco->close();
        d->Q_Item_Balanco->param("SEQUENCIAL_BALANCO").setAsFloat(70);
        d->Q_Item_Balanco->open();
    }
    // Reads the count and its items again, as the windows would.
    void rele()
    {
        lista->Q_Balanco->close();
        lista->Q_Balanco->open();
        QVERIFY(lista->Q_Balanco->locate("SEQUENCIAL_BALANCO", {70}));
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        d->Q_Item_Balanco->close();
        d->Q_Item_Balanco->open();
    }
    ReportDocument prepara()
    {
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        TF_Imprime_Contagem_Balanco r(d->Q_Item_Balanco, lista->Q_Balanco);
        r.setTitulo("Contagem Balanço : 70");
        return r.Prepara();
    }
    QString pdf(const ReportDocument &doc)
    {
        const QString arquivo = dir.filePath("contagem.pdf");
        if (!ReportPdfWriter::write(doc, arquivo))
            return {};
        return executa("pdftotext", {"-layout", arquivo, "-"});
    }

private slots:
    void initTestCase()
    {
        fx.open();
        fx.dm->SetEmpresa(1);
        testdb::run(fx.olho, "insert into korva.usuario values (session_user, 'Usuário de Teste') on conflict do nothing;"
                             "insert into korva_mat.balanco values (70, 70, '2026-12-14', 1, session_user, 1, 1);"
                             "update korva_mat.material set nome = '" + NomeLongo + "' where codigo_material = 1");
        dono = std::make_unique<QWidget>();
        CreateSearchDialogs(dono.get());
        lista = std::make_unique<TF_Contagem_Balanco>();
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    }
    void cleanupTestCase()
    {
        lista.reset();
        ReleaseSearchDialogs();
        dono.reset();
        fx.close();
    }

    void folhaPequena()
    {
        contagem(3);
        const QString texto = pdf(prepara());
        if (qEnvironmentVariableIsSet("KORVA_GUARDA_PDF"))
            QFile::copy(dir.filePath("contagem.pdf"), qEnvironmentVariable("KORVA_GUARDA_PDF"));
        QVERIFY2(texto.contains("Contagem Balanço : 70"), qPrintable(texto));
        const QString usuario = fx.sql("select nome from korva.usuario where codigo_usuario = session_user");
        QVERIFY(texto.contains(QRegularExpression("Data :\\s+14/12/2026\\s+Almoxarifado :\\s+Almoxarifado Central\\s+"
                                                  "Usuário :\\s+" + QRegularExpression::escape(usuario))));
        QVERIFY(texto.contains(QRegularExpression("Código\\s+Material\\s+Estoque\\s+Conferida\\s+Diferença\\s+Valor\\s+"
                                                  "Qtdade1\\s+Un\\.\\s+Qtdade2\\s+Un\\.\\s+Qtdade3\\s+Un\\.")));
        // code, name, stock, counted, difference, value (2,5 at 1,25: what finalising writes),
        // then the typed quantities and units
        QVERIFY2(texto.contains(QRegularExpression("\\b2\\s+Porca sextavada 3 mm \\(2\\)\\s+2,000\\s+2,500\\s+0,500\\s+"
                                                   "3,13\\s+2,500\\s+UN\\s+2,000\\s+CX\\s+0,000")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QRegularExpression("Total :\\s+9,39\\s+Total de Itens :\\s+3\\b")));
        QVERIFY(texto.contains(QRegularExpression("Emissão:\\s+\\d\\d/\\d\\d/\\d{4}")));
    }

    void nomeLongoQuebraSemCortar()
    {
        contagem(3);
        const QString texto = pdf(prepara());
        // the name wraps at spaces onto a second line of its own item, nothing of it lost
        QVERIFY2(texto.contains(QRegularExpression("Parafuso sextavado de aço inoxidável AISI 304 com porca e arruela lisa"
                                                   "\\s+1,000\\s+1,500[^\\n]*\\n\\s+M10 x 60 mm rosca total - caixa com 50 peças\\n")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QRegularExpression("Total de Itens :\\s+3\\b")));
    }

    void variasPaginas()
    {
        contagem(150);
        const ReportDocument doc = prepara();
        QVERIFY2(doc.pages.size() >= 3, qPrintable(QString::number(doc.pages.size())));
        const QString texto = pdf(doc);
        // column titles on every page; each item once; the totals once, at the end
        QCOMPARE(texto.count(QRegularExpression("Código\\s+Material\\s+Estoque")), int(doc.pages.size()));
        QCOMPARE(texto.count(QRegularExpression("\\n\\s+149\\s+")), 1);
        QCOMPARE(texto.count("Total de Itens :"), 1);
        const QString soma = fx.sql("select to_char(sum(round(quantidade * valor_unitario, 2)), 'FM999G999G990D00', "
                                    "'NLS_NUMERIC_CHARACTERS='',.''') "
                                    "from korva_mat.item_balanco where sequencial_balanco = 70");
        QVERIFY2(texto.contains(QRegularExpression("Total :\\s+" + QRegularExpression::escape(soma)
                                                   + "\\s+Total de Itens :\\s+150\\b")),
                 qPrintable(soma));
    }

    void planilhaUmaLinhaPorItem()
    {
        if (QStandardPaths::findExecutable("unzip").isEmpty())
            QSKIP("unzip is not installed");
        contagem(3);
        const QString arquivo = dir.filePath("contagem.xlsx");
        QVERIFY(ReportXlsxWriter::write(prepara(), arquivo));
        const QString folha = executa("unzip", {"-p", arquivo, "xl/worksheets/sheet1.xml"});
        // values are numbers, not text: 3.13 for item 2, the sum 9.39
        QCOMPARE(folha.count(QRegularExpression("<c r=\"[A-Z]+\\d+\"[^>]*><v>3.13</v></c>")), 1);
        const QRegularExpressionMatch soma = QRegularExpression("<c r=\"[A-Z]+\\d+\"[^>]*><v>(9\\.3[89]\\d*)</v></c>").match(folha);
        QVERIFY2(soma.hasMatch(), qPrintable(folha.right(3000)));
        QCOMPARE(std::round(soma.captured(1).toDouble() * 100) / 100, 9.39);
        QCOMPARE(folha.count(QRegularExpression("<v>2.5</v>")), 2);   // counted and typed quantity of item 2
    }

    // A value or unit wider than its column, a long warehouse or user name: nothing printed
    // loses a character, nothing is drawn wider than its box, off the paper or over another.
    void nadaSeCorta_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("inteiro");   // what must be printed whole
        const QString item = "update korva_mat.item_balanco set %1 where sequencial_item_balanco = 70002";
        // material 2's book stock raised to 1.079 in the ledger
        const QString livro = "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, "
                              "codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento) values "
                              "(nextval('korva_mat.sq_movimento_estoque'), 2, 1, '2026-01-11', 1077, 1.25, 'EN', 'TESTE');";
        QTest::newRow("estoque 1.079,000") << livro << "1.079,000";
        QTest::newRow("diferença -1.074,000") << livro + item.arg("quantidade = 5, quantidade_digitada = 5") << "-1.074,000";
        QTest::newRow("valor 277.914,86") << item.arg("valor_unitario = 111165.944") << "277.914,86";
        QTest::newRow("quantidade 1.500,000") << item.arg("quantidade_digitada = 1500") << "1.500,000";
        QTest::newRow("PCT na terceira unidade") << item.arg("quantidade_digitada3 = 1, codigo_unidade_medida3 = 'PCT'")
                                                 << "PCT";
        QTest::newRow("almoxarifado de 60 caracteres")
            << "update korva_mat.almoxarifado set nome = '" + Almoxarifado60 + "' where codigo_almoxarifado = 1"
            << Almoxarifado60;
        QTest::newRow("usuário de nome longo")
            << "update korva.usuario set nome = '" + UsuarioLongo + "' where codigo_usuario = session_user" << UsuarioLongo;
    }
    void nadaSeCorta()
    {
        QFETCH(QString, sql);
        QFETCH(QString, inteiro);
        QCOMPARE(Almoxarifado60.size(), 60);
        contagem(3);
        const QString almoxarifado = fx.sql("select nome from korva_mat.almoxarifado where codigo_almoxarifado = 1");
        const QString usuario = fx.sql("select nome from korva.usuario where codigo_usuario = session_user");
        testdb::run(fx.olho, sql);
        rele();
        const ReportDocument doc = prepara();
        testdb::run(fx.olho, QString("update korva_mat.almoxarifado set nome = '%1' where codigo_almoxarifado = 1;"
                                     "update korva.usuario set nome = '%2' where codigo_usuario = session_user")
                                 .arg(almoxarifado, usuario));
        QVERIFY2(textoDaPagina(doc, 0).contains(inteiro), qPrintable(textoDaPagina(doc, 0)));
        const QStringList problemas = reporttest::fitProblems(doc, 0, PageSetup().printablePx());
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join("\n")));
    }

    // After an item is saved, the grid and the sheet show counted minus book stock, signed: a
    // shortage of 0,750 is "-0,750", never a surplus.
    void diferencaComSinal()
    {
        contagem(3);   // item 70002: material 2, book stock 2
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        QString naGrade, erro;
        QList<ReportDocument> folhas;
        teste::quandoAberta(d, [&] {
            try {
                platform::Query *q = d->Q_Item_Balanco;
                if (!q->locate("SEQUENCIAL_ITEM_BALANCO", {70002}))
                    throw std::runtime_error("item 70002 not found");
                q->edit();
                q->fieldByName("QUANTIDADE_DIGITADA").setValue(1.25);
                q->fieldByName("QUANTIDADE_DIGITADA2").setValue(0);
                q->fieldByName("CODIGO_UNIDADE_MEDIDA2").clear();
                q->post();
                // what the item window's save does next
                q->applyUpdates();
                d->F_Contagem_Balanco_Detalhe_Item->OnCommit(0);
                q->commitUpdates();
                naGrade = d->cxGrid1->model()
                              ->index(q->currentRow(), d->cxGrid1->columnIndex("QUANTIDADE_DIFERENCA"))
                              .data()
                              .toString();
                folhas << prepara();
            } catch (const std::exception &e) {
                erro = e.what();
            }
            d->B_Sair->click();
        });
        lista->B_Altera->click();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(naGrade, QString("-0,750"));
        QCOMPARE(folhas.size(), 1);
        const QString texto = textoDaPagina(folhas.first(), 0);
        QVERIFY2(texto.contains(QRegularExpression("\\b2 Porca sextavada 3 mm \\(2\\) 2,000 1,250 -0,750 ")),
                 qPrintable(texto));
        QCOMPARE(fx.sql("select quantidade - quantidade_estoque from korva_mat.item_balanco where sequencial_item_balanco = 70002")
                     .toDouble(),
                 -0.75);
        QVERIFY(fx.erros.isEmpty());
    }

    // Items by storage address, then material code, whatever order they were typed in; a line
    // names each address; printed twice, the same order.
    void ordemDeEndereco()
    {
        testdb::run(fx.olho, QStringLiteral(
            "delete from korva_mat.item_balanco where sequencial_balanco = 70;"
            "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
            "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, "
            "quantidade, quantidade_estoque, valor_unitario, valor, origem) "
            "select 70100 - g, 70, g, 'UN', 1, 0, 0, 1, 1, 1, 1, 'M' from generate_series(1, 12) g order by g desc"));
        rele();
        const QStringList esperado = fx.sql(
            "select string_agg(i.codigo_material::text, ' ' order by ea.descricao nulls last, i.codigo_material) "
            "from korva_mat.item_balanco i "
            "left join korva_mat.estoque e on e.codigo_material = i.codigo_material and e.codigo_almoxarifado = 1 "
            "left join korva_mat.endereco_almoxarifado ea on ea.id_endereco_almoxarifado = e.id_endereco_almoxarifado "
            "where i.sequencial_balanco = 70").split(' ');
        const QString primeiro = fx.sql(
            "select ea.descricao from korva_mat.estoque e "
            "join korva_mat.endereco_almoxarifado ea on ea.id_endereco_almoxarifado = e.id_endereco_almoxarifado "
            "where e.codigo_almoxarifado = 1 and e.codigo_material between 1 and 12 order by 1 limit 1");
        QCOMPARE(esperado.size(), 12);
        const ReportDocument doc = prepara();
        QCOMPARE(codigosImpressos(doc), esperado);
        QCOMPARE(codigosImpressos(prepara()), esperado);
        QVERIFY2(textoDaPagina(doc, 0).contains("Endereço : " + primeiro), qPrintable(textoDaPagina(doc, 0)));
    }

    // The spreadsheet saved from the sheet, read back by another program: one column per field,
    // the titles over their data, the totals under their column, numbers as numbers rounded to
    // their decimals, the date a date, and every number or title as wide as its column.
    void planilhaAbreLimpa()
    {
        // Debian's interpreter, the one python3-openpyxl installs into
        const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        contagem(3);
        // summed in binary these give 273999.55999999994
        // (each line's value is its quantity at its unit value: 1,5, 2,5 and 3,5 at these)
        testdb::run(fx.olho, "update korva_mat.item_balanco set valor_unitario = "
                             "(array[182666.066667, 0.12, 0.045714])[(sequencial_item_balanco - 70000)::int] "
                             "where sequencial_balanco = 70");
        rele();
        const QString arquivo = dir.filePath("limpa.xlsx");
        QVERIFY(ReportXlsxWriter::write(prepara(), arquivo));
        QProcess leitor;
        leitor.start(python, {LE_PLANILHA, arquivo});
        QVERIFY(leitor.waitForFinished(60000));
        QVERIFY2(leitor.exitCode() == 0, leitor.readAllStandardError().constData());
        const QJsonObject planilha = QJsonDocument::fromJson(leitor.readAllStandardOutput()).object();
        QMap<std::pair<int, int>, QJsonObject> celulas;
        for (const QJsonValue c : planilha["cells"].toArray())
            celulas.insert({c["row"].toInt(), c["column"].toInt()}, c.toObject());
        auto linhaCom = [&](int coluna, const QVariant &valor) {
            for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
                if (it.key().second == coluna && it->value("value").toVariant() == valor)
                    return it.key().first;
            return -1;
        };
        auto valor = [&](int linha, int coluna) { return celulas.value({linha, coluna}).value("value").toVariant(); };
        auto tipo = [&](int linha, int coluna) { return celulas.value({linha, coluna}).value("type").toString(); };

        // titles over their data, each in its own column
        const int titulos = linhaCom(1, "Código");
        QVERIFY(titulos > 0);
        const QStringList esperados = {"Código", "Material", "Estoque", "Conferida", "Diferença", "Valor",
                                       "Qtdade1", "Un.", "Qtdade2", "Un.", "Qtdade3", "Un."};
        for (int c = 1; c <= esperados.size(); ++c)
            QCOMPARE(valor(titulos, c).toString(), esperados[c - 1]);
        const int item2 = linhaCom(1, 2);
        QVERIFY(item2 > titulos);
        const QVariantList linha2 = {2, "Porca sextavada 3 mm (2)", 2, 2.5, 0.5, 0.3, 2.5, "UN", 2, "CX", 0};
        for (int c = 1; c <= linha2.size(); ++c) {
            QCOMPARE(valor(item2, c).toString(), linha2[c - 1].toString());
            QCOMPARE(tipo(item2, c), QString(linha2[c - 1].typeId() == QMetaType::QString ? "s" : "n"));
        }
        QCOMPARE(celulas.value({item2, 3})["format"].toString(), QString("#,##0.000"));
        QCOMPARE(celulas.value({item2, 6})["format"].toString(), QString("#,##0.00"));
        // the total under "Valor", rounded to its cents; the count of items beside its caption
        const int total = linhaCom(5, "Total :");
        QVERIFY(total > item2);
        QCOMPARE(tipo(total, 6), QString("n"));
        QVERIFY2(valor(total, 6).toDouble() == 273999.56, qPrintable(QString::number(valor(total, 6).toDouble(), 'g', 17)));
        QCOMPARE(valor(total, 7).toString(), QString("Total de Itens :"));
        QCOMPARE(valor(total, 8).toInt(), 3);
        // the count's date is a date
        const int data = linhaCom(1, "Data :");
        QVERIFY(data > 0);
        QCOMPARE(tipo(data, 2), QString("d"));
        QVERIFY(valor(data, 2).toString().startsWith("2026-12-14"));
        QVERIFY(celulas.value({data, 2})["format"].toString().startsWith("dd/mm/yyyy"));
        // widths: every number (as formatted), date and column title fits its column
        const QJsonObject larguras = planilha["widths"].toObject();
        for (auto it = celulas.cbegin(); it != celulas.cend(); ++it) {
            const QJsonObject c = it.value();
            qsizetype tamanho = 0;
            if (c["type"] == "n")
                tamanho = QLocale(QLocale::Portuguese, QLocale::Brazil)
                              .toString(c["value"].toDouble(), 'f', c["format"].toString().section('.', 1).size())
                              .size();
            else if (c["type"] == "d")
                tamanho = 10;
            else if (it.key().first == titulos)
                tamanho = c["value"].toString().size();
            const double largura = larguras.value(QString::number(it.key().second)).toDouble();
            QVERIFY2(largura >= tamanho, qPrintable(QString("%1 in column %2 of width %3")
                                                        .arg(c["value"].toVariant().toString()).arg(it.key().second).arg(largura)));
        }
    }

    // A material counted on several lines (typed, and read by barcode) shows its book stock and
    // net difference once, on its total line: the differences printed add up to what
    // finalising posts, and so do the totals of shortages and surpluses.
    void materialEmVariasLinhas()
    {
        testdb::run(fx.olho, QStringLiteral(
            "delete from korva_mat.item_balanco where sequencial_balanco = 70;"
            "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
            "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, "
            "quantidade, quantidade_estoque, valor_unitario, valor, origem) "
            "select 70000 + n, 70, m, 'UN', q, 0, 0, q, korva_mat.estoque_atual_almoxarifado(m, 1, '2026-12-14'), 2, 0, o "
            "from (values (1, 2, 1.0, 'M'), (2, 3, 3.0, 'M'), (3, 2, 1.5, 'C'), (4, 11, 500.0, 'M')) v(n, m, q, o)"));
        rele();
        const QString estoque2 = fx.sql("select korva_mat.estoque_atual_almoxarifado(2, 1, '2026-12-14')");
        const QString postado = fx.sql("select sum(t.quantidade) from korva_mat.balanco b, pkg_balanco.ajustes(b) t "
                                       "where b.sequencial_balanco = 70");
        const QString faltas = fx.sql("select coalesce(sum(t.quantidade), 0) from korva_mat.balanco b, pkg_balanco.ajustes(b) t "
                                      "where b.sequencial_balanco = 70 and t.quantidade < 0");
        const QString sobras = fx.sql("select coalesce(sum(t.quantidade), 0) from korva_mat.balanco b, pkg_balanco.ajustes(b) t "
                                      "where b.sequencial_balanco = 70 and t.quantidade > 0");
        const ReportDocument doc = prepara();
        double soma = 0, somaFaltas = 0, somaSobras = 0;
        int linhasDoMaterial2 = 0;
        bool totalDoMaterial2 = false;
        for (const QList<PlacedItem> &l : linhas(doc)) {
            const QString primeiro = l.first().text, diferenca = naColuna(l, 127.5);
            if (primeiro == "Faltas :")
                somaFaltas = numero(diferenca);
            else if (primeiro == "Sobras :")
                somaSobras = numero(diferenca);
            else if (!diferenca.isEmpty())
                soma += numero(diferenca);
            if (primeiro == "2") {
                ++linhasDoMaterial2;
                QCOMPARE(naColuna(l, 101.4), QString());   // no book stock on its own lines
                QCOMPARE(diferenca, QString());
            }
            if (primeiro == "Total do material") {
                totalDoMaterial2 = true;
                QCOMPARE(numero(naColuna(l, 101.4)), estoque2.toDouble());
                QCOMPARE(numero(naColuna(l, 114.2)), 2.5);
                QCOMPARE(numero(diferenca), 2.5 - estoque2.toDouble());
            }
        }
        QCOMPARE(linhasDoMaterial2, 2);
        QVERIFY(totalDoMaterial2);
        QCOMPARE(soma, postado.toDouble());
        QCOMPARE(somaFaltas, faltas.toDouble());
        QCOMPARE(somaSobras, sobras.toDouble());
        QVERIFY2(textoDaPagina(doc, 0).contains(QRegularExpression("Total de Itens : 4\\b")), qPrintable(textoDaPagina(doc, 0)));
    }

    // One count, one set of figures: material 1 typed on three rows (3 + 2 + 1) with a movement dated
    // before the count but entered after typing, 2 counted as nothing (valued at its average
    // cost), 3 typed at its book stock and read once more at a station, 4 only read (neither
    // reading merged yet). The review's totals, the
    // sheet's shortage and surplus lines read from its laid-out page, and what finalising posts
    // are the same to the cent, in every language.
    void umaSoVerdade_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("faltas_");   // the sheet's captions
        QTest::addColumn<QString>("sobras_");
        QTest::addColumn<QString>("revisao");   // the review's totals line
        QTest::newRow("Português") << 1 << "Faltas :" << "Sobras :"
                                   << "Itens com falta: %1, valor %2    Itens com sobra: %3, valor %4";
        QTest::newRow("Español") << 2 << "Faltantes :" << "Sobrantes :"
                                 << "Ítems con faltante: %1, valor %2    Ítems con sobrante: %3, valor %4";
        QTest::newRow("English") << 3 << "Shortages :" << "Surpluses :"
                                 << "Items short: %1, value %2    Items over: %3, value %4";
    }
    void umaSoVerdade()
    {
        QFETCH(int, idioma);
        QFETCH(QString, faltas_);
        QFETCH(QString, sobras_);
        QFETCH(QString, revisao);
        usaIdioma(*DataModule_Library->siLangDispatcher_Main, idioma);
        const auto portugues = qScopeGuard([] { usaIdioma(*DataModule_Library->siLangDispatcher_Main, 1); });
        testdb::run(fx.olho,
                    "delete from korva_mat.balanco_contagem_material where id_balanco = 70;"
                    "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 1 and codigo_material between 1 and 4;"
                    "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, "
                    "quantidade, custo_unitario, origem, documento) select nextval('korva_mat.sq_movimento_estoque'), m, 1, "
                    "'2026-01-10', q, 1.25, 'EN', 'TESTE' from (values (1, 4), (2, 2), (3, 3)) v(m, q);"
                    "delete from korva_mat.item_balanco where sequencial_balanco = 70;"
                    "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                    "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, "
                    "quantidade, quantidade_estoque, valor_unitario, valor, origem) values "
                    "(70001, 70, 1, 'UN', 3, 0, 0, 3, 4, 2, 0, 'M'), (70002, 70, 1, 'UN', 2, 0, 0, 2, 4, 2, 0, 'M'),"
                    "(70005, 70, 1, 'UN', 1, 0, 0, 1, 4, 2, 0, 'M'),"
                    "(70003, 70, 2, 'UN', 0, 0, 0, 0, 2, 0, 0, 'M'), (70004, 70, 3, 'UN', 3, 0, 0, 3, 3, 1.25, 0, 'M');"
                    "insert into korva_mat.balanco_contagem_material values (70001, 70, 4, '4', 2, sysdate(), 'ADMIN', 'E1'),"
                    "(70002, 70, 3, '3', 1, sysdate(), 'ADMIN', 'E2');"
                    // a receipt dated before the count, entered after the rows were typed
                    "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, "
                    "data, quantidade, custo_unitario, origem, documento) values "
                    "(nextval('korva_mat.sq_movimento_estoque'), 1, 1, '2026-12-01', 3, 1.25, 'EN', 'TESTE')");
        rele();
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        QTRY_VERIFY(d->lblTotais->text().startsWith(revisao.left(revisao.indexOf("%1")) + "2"));   // 1: 5 against 7; 2: 0 against 2
        const QString naJanela = d->lblTotais->text();
        const ReportDocument doc = prepara();
        if (qEnvironmentVariableIsSet("KORVA_GUARDA_TELA")) {   // the review and its sheet, to look at
            d->resize(1000, 300);
            d->grab().save(qEnvironmentVariable("KORVA_GUARDA_TELA"));
            ReportPdfWriter::write(doc, qEnvironmentVariable("KORVA_GUARDA_TELA") + ".pdf");
        }
        QStringList faltas, sobras, linhasDo3;
        for (const QList<PlacedItem> &l : linhas(doc)) {
            QStringList textos;
            for (const PlacedItem &item : l)
                textos << item.text;
            if (textos.first() == faltas_)
                faltas = textos;
            else if (textos.first() == sobras_)
                sobras = textos;
            else if (textos.first() == "3")
                linhasDo3 << textos.mid(2, 2).join(' ');   // counted, and value
        }
        // material 3: its typed line and its reading, as finalising will post them (the
        // reading at the average cost, as the merge values it)
        const QString lida = fx.sql("select to_char(round(korva_mat.custo_medio(3, timestamp '2026-12-14', 1), 2), "
                                    "'FM999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')");
        QCOMPARE(linhasDo3, (QStringList{"3,000 3,75", "1,000 " + lida}));
        // "Faltas :", quantity, value, "Itens com falta :", materials
        QCOMPARE(faltas.size(), 5);
        QCOMPARE(sobras.size(), 5);
        QCOMPARE(naJanela, revisao.arg(faltas[4], faltas[2], sobras[4], sobras[2]));

        platform::Query finaliza(&Data_Base());
        finaliza.setSql({QStringLiteral("CALL pkg_balanco.finalizar_inventario_material(70)")});
        finaliza.execSql();
        const QString postado = fx.sql(
            "select count(*) filter (where quantidade < 0) || ' ' || to_char(coalesce(sum(round(quantidade * custo_unitario, 2)) "
            "filter (where quantidade < 0), 0), 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''') || ' ' || "
            "count(*) filter (where quantidade > 0) || ' ' || to_char(coalesce(sum(round(quantidade * custo_unitario, 2)) "
            "filter (where quantidade > 0), 0), 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''') "
            "from korva_mat.movimento_estoque where sequencial_balanco = 70");
        QCOMPARE(postado, QStringList({faltas[4], faltas[2], sobras[4], sobras[2]}).join(' '));
        testdb::run(fx.olho, "call pkg_balanco.desfazer_inventario_material(70);"
                             "delete from korva_mat.balanco_contagem_material where id_balanco = 70");
    }

    // Both sheets: pages numbered "n de m", the count's situation in the header, and the
    // signature and date lines of counter, checker and supervisor on the last page only.
    void paginasSituacaoEAssinaturas_data()
    {
        QTest::addColumn<bool>("cega");
        QTest::newRow("completa") << false;
        QTest::newRow("às cegas") << true;
    }
    void paginasSituacaoEAssinaturas()
    {
        QFETCH(bool, cega);
        contagem(200);
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        TF_Imprime_Contagem_Balanco r(d->Q_Item_Balanco, lista->Q_Balanco);
        r.setFolha(cega ? TF_Imprime_Contagem_Balanco::Folha::Cega : TF_Imprime_Contagem_Balanco::Folha::Completa);
        r.setContagem("70");
        const ReportDocument doc = r.Prepara();
        const int paginas = doc.pageCount();
        QVERIFY(paginas >= 3);
        for (int p = 0; p < paginas; ++p) {
            const QString texto = textoDaPagina(doc, p);
            QVERIFY2(texto.contains(QString("Página: %1 de %2").arg(p + 1).arg(paginas)), qPrintable(texto.right(200)));
            QVERIFY(texto.contains("Situação : Iniciado"));
            const bool ultima = p == paginas - 1;
            for (const char *quem : {"Contador", "Conferente", "Supervisor"})
                QCOMPARE(reporttest::pageTexts(doc, p).contains(quem), ultima);
            QCOMPARE(int(texto.count("Data : ____/____/________")), ultima ? 3 : 0);
            const QStringList problemas = reporttest::fitProblems(doc, p, PageSetup().printablePx());
            QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join("\n")));
        }
        QCOMPARE(doc.title, QString(cega ? "Contagem Balanço (às cegas) : 70" : "Contagem Balanço : 70"));
    }

    // "&Imprime" of a count not yet finalised asks which sheet: the blind one has a line per
    // material with its unit and a blank column to write in, and no book stock, difference or
    // value; a finalised count prints the full sheet without asking.
    void imprimeFolhaCega_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo");   // of the preview; empty: no preview
        QTest::newRow("às cegas") << int(platform::Yes) << "Contagem Balanço (às cegas) : 70";
        QTest::newRow("completa") << int(platform::No) << "Contagem Balanço : 70";
        QTest::newRow("cancelada") << int(platform::Cancel) << "";
    }
    void imprimeFolhaCega()
    {
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        testdb::run(fx.olho, "delete from korva_mat.item_balanco where sequencial_balanco = 70;"
                             "insert into korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
                             "codigo_unidade_medida, quantidade_digitada, quantidade_digitada2, quantidade_digitada3, "
                             "quantidade, quantidade_estoque, valor_unitario, valor, origem) values "
                             "(70001, 70, 4, 'PAR', 7, 0, 0, 7, 1234.5, 3, 21, 'M'), (70002, 70, 4, 'PAR', 2, 0, 0, 2, 1234.5, 3, 6, 'C'),"
                             "(70003, 70, 5, 'RL', 1, 0, 0, 1, 987.25, 3, 3, 'M');"
                             // the ledger's book stock the rows were typed against
                             "delete from korva_mat.movimento_estoque where codigo_almoxarifado = 1 and codigo_material in (4, 5);"
                             "insert into korva_mat.movimento_estoque (id_movimento_estoque, codigo_material, codigo_almoxarifado, "
                             "data, quantidade, custo_unitario, origem, documento) select nextval('korva_mat.sq_movimento_estoque'), "
                             "m, 1, '2026-01-10', q, 3, 'EN', 'TESTE' from (values (4, 1234.5), (5, 987.25)) v(m, q)");
        rele();
        platform::ScriptedDialogs perguntas;
        perguntas.answer(platform::DialogButton(resposta));
        QString visto;
        ReportDocument doc;
        teste::quandoAberta(d, [&] {
            ModalWatch watch([&](QWidget *w) {
                if (auto *p = qobject_cast<ReportPreview *>(w)) {
                    visto = p->windowTitle();
                    doc = p->document();
                }
            }, titulo.isEmpty() ? 1000 : 30000);
            d->B_Print->click();
            (void)QTest::qWaitFor([&] { return watch.seen; }, titulo.isEmpty() ? 1000 : 30000);
            d->B_Sair->click();
        });
        lista->B_Altera->click();
        QCOMPARE(perguntas.texts(), QStringList{"Imprimir a folha às cegas para os contadores (sem estoque, diferença e valor)?\n"
                                                "Sim: folha às cegas.  Não: folha completa."});
        QCOMPARE(visto, titulo);
        if (titulo.isEmpty())
            return;
        const QString texto = textoDaPagina(doc, 0);
        if (resposta == platform::Yes) {
            QVERIFY2(texto.contains("Código Material Un. Quantidade contada"), qPrintable(texto));
            // one line per material, its stock unit, nothing about stock, difference or value
            QVERIFY2(texto.contains(QRegularExpression("\\b4 Luva de proteção 3 mm \\(4\\) PAR\\b")), qPrintable(texto));
            QCOMPARE(codigosImpressos(doc), QStringList({"4", "5"}));
            for (const char *nada : {"Estoque", "Diferença", "Valor", "1.234,500", "987,250", "Total :"})
                QVERIFY2(!texto.contains(nada), nada);
            QVERIFY(texto.contains(QRegularExpression("Total de Itens : 2\\b")));
        } else {
            QVERIFY(texto.contains("1.234,500"));
            QCOMPARE(codigosImpressos(doc), QStringList({"4", "4", "5"}));
        }

        // finalised: the full sheet, no question
        testdb::run(fx.olho, "update korva_mat.balanco set situacao = 2 where sequencial_balanco = 70");
        rele();
        platform::ScriptedDialogs nenhuma;
        visto.clear();
        teste::quandoAberta(d, [&] {
            ModalWatch watch([&](QWidget *w) {
                if (auto *p = qobject_cast<ReportPreview *>(w))
                    visto = p->windowTitle();
            });
            d->B_Print->click();
            d->B_Sair->click();
        });
        lista->B_Altera->click();
        testdb::run(fx.olho, "update korva_mat.balanco set situacao = 1 where sequencial_balanco = 70");
        QCOMPARE(nenhuma.texts(), QStringList());
        QCOMPARE(visto, QString("Contagem Balanço : 70"));
    }

    void imprimeDaJanela()
    {
        // "&Imprime" previews the sheet under the count's title; an empty count shows nothing.
        struct Dialogos : ReportDialogs {
            QString sugerido;
            QString saveFileName(QWidget *, const QString &, const QString &name, const QStringList &, QString *) override
            {
                sugerido = name;
                return {};
            }
            bool choosePrinter(QWidget *, QPrinter &, int) override { return false; }
            void showError(QWidget *, const QString &) override {}
        };
        auto dialogos = std::make_shared<Dialogos>();
        auto *d = lista->F_Contagem_Balanco_Detalhe;
        platform::ScriptedDialogs perguntas;   // which sheet: the full one
        perguntas.answer(platform::No);
        contagem(2);
        QString titulo;
        bool preview = false;
        teste::quandoAberta(d, [&] {
            ModalWatch watch([&](QWidget *w) {
                auto *p = qobject_cast<ReportPreview *>(w);
                preview = p != nullptr;
                if (!p)
                    return;
                titulo = p->windowTitle();
                p->setDialogs(dialogos);
                p->save();
            });
            d->B_Print->click();
            d->B_Sair->click();
        });
        lista->B_Altera->click();
        QVERIFY(preview);
        QCOMPARE(titulo, QString("Contagem Balanço : 70"));
        QCOMPARE(dialogos->sugerido, QString("Contagem Balanço _ 70.pdf"));

        contagem(0);
        bool mostrou = true;
        teste::quandoAberta(d, [&] {
            ModalWatch watch([&](QWidget *w) { mostrou = w != d; }, 300);
            d->B_Print->click();
            QTest::qWait(400);
            mostrou = mostrou && watch.seen;
            d->B_Sair->click();
        });
        lista->B_Altera->click();
        QVERIFY(!mostrou);
        QVERIFY(fx.erros.isEmpty());
    }
};

QTEST_MAIN(TestImprimeContagemBalanco)
#include "tst_imprime_contagem_balanco.moc"
