// The count sheet of a count: its text as a PDF shows it, the totals across pages, a name long
// enough to wrap, the spreadsheet, and the count detail window's "&Imprime".

#include "../framework/Fixture.h"
#include "../support/ModalWatch.h"

#include "search/SearchDialogs.h"
#include "stockcount/U_Contagem_Balanco.h"
#include "stockcount/U_Contagem_Balanco_Detalhe.h"
#include "stockcount/U_Imprime_Contagem_Balanco.h"

#include "platform/report/reportdialogs.h"
#include "platform/report/reportpdfwriter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportxlsxwriter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace korva;
using namespace korva::report;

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

} // namespace

class TestImprimeContagemBalanco : public QObject {
    Q_OBJECT
    teste::Fixture fx;
    std::unique_ptr<QWidget> dono;
    std::unique_ptr<TF_Contagem_Balanco> lista;
    QTemporaryDir dir;

    // Count 70 of warehouse 1: `itens` items of materials 1.., item 1 with the long name.
    void contagem(int itens)
    {
        testdb::run(fx.olho, QStringLiteral(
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
        // code, name, stock, counted, difference, value, then the typed quantities and units
        QVERIFY2(texto.contains(QRegularExpression("\\b2\\s+Porca sextavada 3 mm \\(2\\)\\s+2,000\\s+2,500\\s+0,500\\s+"
                                                   "1\\.002,50\\s+2,500\\s+UN\\s+2,000\\s+CX\\s+0,000")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QRegularExpression("Total :\\s+3\\.007,50\\s+Total de Itens :\\s+3\\b")));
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
        const QString soma = fx.sql("select to_char(sum(valor), 'FM999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''') "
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
        // values are numbers, not text: 1002.5 for item 2, the sum 3007.5
        QCOMPARE(folha.count(QRegularExpression("<c r=\"[A-Z]+\\d+\"[^>]*><v>1002.5</v></c>")), 1);
        QCOMPARE(folha.count(QRegularExpression("<c r=\"[A-Z]+\\d+\"[^>]*><v>3007.5</v></c>")), 1);
        QCOMPARE(folha.count(QRegularExpression("<v>2.5</v>")), 2);   // counted and typed quantity of item 2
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
