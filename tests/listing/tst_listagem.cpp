// Listings built from a grid: the column placement rule, the landscape switch, hidden columns,
// empty lists, the company logo, and the printed text.
#include "../report/ReportTestUtil.h"
#include "../support/Idioma.h"
#include "../support/ModalWatch.h"
#include "../support/ModuleDatabase.h"

#include "data/U_Datamodule_Library.h"
#include "framework/C_EntryGrid2.h"
#include "framework/GridViews.h"
#include "framework/Listagens.h"
#include "framework/U_Listagem.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DbGrid.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace korva;
using namespace platform::report;

// The tests share one open query of 30 rows. Each builds a grid over it, has CriaRelatorio turn
// the grid into report bands, and then inspects the bands directly or the pages that Prepara lays
// out.
class TestListagem : public QObject, private ModuleDatabase {
    Q_OBJECT
    std::unique_ptr<platform::Query> query;

    // Positions come in element order, so comparing them with a list checks the order of the
    // columns too.
    static QList<double> lefts(RelatorioPadrao &r, BandKind band)
    {
        QList<double> l;
        for (const ReportElement &e : r.Relatorio.band(band).elements)
            l << e.rect.left();
        return l;
    }
    static QStringList fields(RelatorioPadrao &r)
    {
        QStringList f;
        for (const ReportElement &e : r.Relatorio.band(BandKind::Detail).elements)
            f << e.field;
        return f;
    }
    // Column i takes name i, so at most five widths can be given. An empty `visible` shows all
    // columns; otherwise it needs an entry for each width. The grid gets a plain pointer to the
    // shared query, which has to outlive it.
    template <class Grid>
    std::unique_ptr<Grid> grid(const QList<int> &widths, const QList<bool> &visible = {})
    {
        auto g = std::make_unique<Grid>();
        g->setDataset(query.get());
        QList<platform::GridColumn> cols;
        const QStringList names = {"codigo", "nome", "valor", "data", "obs"};
        for (int i = 0; i < widths.size(); ++i) {
            platform::GridColumn c;
            c.field = names[i];
            c.title = names[i].toUpper();
            c.width = widths[i];
            c.visible = visible.isEmpty() || visible[i];
            cols << c;
        }
        g->setColumns(cols);
        return g;
    }

    // Reads the first page only. value(0) gives an empty page when the document has none, so the
    // result is then an empty list.
    static QStringList reporttext(const ReportDocument &doc)
    {
        QStringList texts;
        for (const PlacedItem &item : doc.pages.value(0).items)
            if (item.kind == PlacedItem::Text)
                texts << item.text;
        return texts;
    }

private slots:
    void initTestCase()
    {
        setUp();
        testdb::scalar(raw, "create table t_lista (codigo numeric, nome varchar(60), valor numeric(12,2), data timestamp, obs varchar(200))");
        // Values grow by 10.5 a row, so row 30 holds 315.00, the figure the printed-text tests
        // look for. The timestamps carry no time, which is the midnight case of the date test.
        testdb::scalar(raw, "insert into t_lista select n, 'Item ' || n, n * 10.5, timestamp '2026-12-01', 'obs' from generate_series(1, 30) n");
        query = std::make_unique<platform::Query>(&Data_Base());
        query->setSql({"select * from t_lista order by codigo"});
        query->open();
        query->fieldByName("valor").setDisplayFormat(",0.00");
    }
    void cleanupTestCase()
    {
        // The query was built on the module's database, so it goes before the database is taken
        // down.
        query.reset();
        tearDown();
    }

    // Qt Test calls this after each data row as well, and also after a failure, so a language set
    // by a failing test does not leak into the next.
    void cleanup() { usaIdioma(*dm->siLangDispatcher_Main, 1); }   // later tests see Portuguese

    void placement_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QList<double>>("left");
        // Columns start at 1 and are set 10 apart: 1, then 1 + 100 + 10 = 111, then 111 + 200 + 10
        // = 321. The last one ends at 401.
        QTest::newRow("narrow: portrait, all columns") << QList<int>{100, 200, 80} << false
                                                       << QStringList{"codigo", "nome", "valor"}
                                                       << QList<double>{1, 111, 321};
        // The last column would end at 621 + 200 = 821, which is more than the portrait band
        // takes.
        QTest::newRow("wide: landscape") << QList<int>{300, 300, 200} << true
                                         << QStringList{"codigo", "nome", "valor"}
                                         << QList<double>{1, 311, 621};
        // After two columns the next position is 821. The 300-wide "valor" would end at 1121,
        // beyond even the landscape band, so it is skipped without using up any space, and the
        // 100-wide "data" takes the same position and ends at 921.
        QTest::newRow("too wide: a column left out, a later narrower one kept")
            << QList<int>{400, 400, 300, 100} << true << QStringList{"codigo", "nome", "data"}
            << QList<double>{1, 411, 821};
    }
    void placement()
    {
        QFETCH(QList<int>, widths);
        QFETCH(bool, landscape);
        QFETCH(QStringList, printed);
        QFETCH(QList<double>, left);
        auto g = grid<platform::DbGrid>(widths);
        TF_Listagem l;
        // Read before CriaRelatorio, which is what moves the element when it turns the page.
        const QRectF dataAntes = l.elemento("QRSysData1").rect;
        l.CriaRelatorio(g.get());
        QCOMPARE(l.Relatorio.page.orientation == QPageLayout::Landscape, landscape);
        QCOMPARE(fields(l), printed);
        QCOMPARE(lefts(l, BandKind::Detail), left);
        // Each heading has to start exactly where its column of values starts.
        QCOMPARE(lefts(l, BandKind::ColumnHeader), left);
        // The element moves right along with the wider page by a fixed 328 pixels, and stays put
        // in portrait.
        QCOMPARE(l.elemento("QRSysData1").rect.left() - dataAntes.left(), landscape ? 328.0 : 0.0);
        for (const ReportElement &e : l.Relatorio.band(BandKind::Detail).elements)
            QVERIFY(e.rect.right() <= l.Relatorio.page.bandWidthPx());
    }

    void hiddenColumns()
    {
        const QList<int> w = {100, 100, 100};
        const QList<bool> v = {true, false, true};
        {
            // A data grid's listing leaves the hidden middle column out.
            auto g = grid<platform::DbGrid>(w, v);
            TF_Listagem l;
            l.CriaRelatorio(g.get());
            QCOMPARE(fields(l), QStringList({"codigo", "valor"}));
        }
        {
            // The banded view leaves it out as well, through the other listing class.
            auto g = grid<GridBandedTableView>(w, v);
            TF_Listagem5 l;
            l.CriaRelatorio(g.get());
            QCOMPARE(fields(l), QStringList({"codigo", "valor"}));
        }
        {
            // The plain table view differs: its listing prints the hidden column too. Both views
            // go through TF_Listagem5, so the choice depends on the kind of view.
            auto g = grid<GridTableView>(w, v);
            TF_Listagem5 l;
            l.CriaRelatorio(g.get());
            QCOMPARE(fields(l), QStringList({"codigo", "nome", "valor"}));
        }
    }

    void alignmentOfTheViews()
    {
        auto g = grid<GridTableView>({60, 60, 60, 60});
        TF_Listagem5 l;
        l.CriaRelatorio(g.get());
        QList<Qt::Alignment> a;
        // The mask removes the vertical flags, which would otherwise make the comparison fail.
        for (const ReportElement &e : l.Relatorio.band(BandKind::Detail).elements)
            a << (e.alignment & Qt::AlignHorizontal_Mask);
        // numbers, text and date-times right-aligned alike
        QCOMPARE(a, QList<Qt::Alignment>({Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}));
    }

    void emptyList()
    {
        // Declared ahead of the grids that point to it, so it is destroyed after them.
        platform::Query vazia(&Data_Base());
        vazia.setSql({"select * from t_lista where codigo < 0"});
        vazia.open();
        auto g = std::make_unique<platform::DbGrid>();
        g->setDataset(&vazia);
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        // With no rows, the data grid's listing produces no page at all.
        QCOMPARE(l.Prepara().pageCount(), 0);
        auto v = std::make_unique<GridTableView>();
        v->setDataset(&vazia);
        TF_Listagem5 l5;
        l5.CriaRelatorio(v.get());
        // The view's listing still produces one page for the same empty result, so callers cannot
        // treat the two classes alike.
        QCOMPARE(l5.Prepara().pageCount(), 1);
    }

    void logo()
    {
        auto g = grid<platform::DbGrid>({100});
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        l.Prepara();
        QCOMPARE(l.elemento("QRImage1").image.size(), QSize(120, 40));
        // The image was loaded by the first Prepara and stays with this report object. Changing
        // the company therefore shows only in a report created afterwards, as semLogo proves.
        dm->SetEmpresa(2);   // no logo; the report object read it once already
        l.Prepara();
        QCOMPARE(l.elemento("QRImage1").image.size(), QSize(120, 40));
        TF_Listagem semLogo;
        semLogo.CriaRelatorio(g.get());
        semLogo.Prepara();
        QVERIFY(semLogo.elemento("QRImage1").image.isNull());
        // The data module is shared by the whole run, so company 2 must not stay selected for the
        // tests that follow.
        dm->SetEmpresa(1);
    }

    // The preview is captioned with the report's title and offers it as the file name.
    void previewTakesTheTitle()
    {
        // Replaces the preview's real dialogs. It records the suggested name and returns an empty
        // one, which counts as a cancel, so nothing is written and no window waits for an answer.
        struct Dialogs : ReportDialogs {
            QString suggested;
            QString saveFileName(QWidget *, const QString &, const QString &name, const QStringList &,
                                 QString *) override
            {
                suggested = name;
                return {};   // cancelled
            }
            bool choosePrinter(QWidget *, QPrinter &, int) override { return false; }
            void showError(QWidget *, const QString &) override {}
        };
        // Shared with the preview, so the suggested name can still be read here once the preview
        // is gone.
        auto dialogs = std::make_shared<Dialogs>();
        auto g = grid<platform::DbGrid>({60, 200});
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        l.setTitulo("Listagem Balanço de Materiais");
        QString caption;
        // Set up before Visualiza, which blocks while the modal preview is open. A failing QVERIFY
        // in here leaves only the lambda; the caption would then stay empty and fail the
        // comparison further down.
        ModalWatch watch([&](QWidget *w) {
            auto *preview = qobject_cast<ReportPreview *>(w);
            QVERIFY(preview);
            caption = preview->windowTitle();
            // Has to come before save(), or the real file dialog would open.
            preview->setDialogs(dialogs);
            preview->save();
        });
        l.Visualiza();
        QVERIFY(watch.seen);
        QCOMPARE(caption, QString("Listagem Balanço de Materiais"));
        QCOMPARE(dialogs->suggested, QString("Listagem Balanço de Materiais.pdf"));
    }

    // A header field of another dataset prints that dataset's current row (a count's warehouse
    // above the count's items), which printing leaves where it was.
    void headerFieldOfAnotherDataset()
    {
        platform::Query contagem(&Data_Base());
        contagem.setSql({"select n numero, 'Almoxarifado ' || n almoxarifado from generate_series(1, 3) n"});
        contagem.open();
        // Rows count from 0, so this is the second one, "Almoxarifado 2". A row other than the
        // first shows that printing uses the current row and does not start over.
        contagem.moveTo(1);
        auto g = grid<platform::DbGrid>({60, 200});
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        // The two columns end at 271, so a field at 400 does not overlap their headings.
        ReportElement almoxarifado = ReportElement::data("almoxarifado", QRectF(400, 2, 200, 14));
        almoxarifado.source = "Q_Balanco";
        l.Relatorio.band(BandKind::ColumnHeader).add(almoxarifado);
        // The key must equal the element's source, since that name is how the field finds its
        // dataset. Only a pointer is stored, so the query has to live until the pages are laid
        // out.
        l.OutrosDataSets.insert("Q_Balanco", &contagem);
        const ReportDocument doc = l.Prepara();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList texts = reporttext(doc);
        QVERIFY2(texts.contains("Almoxarifado 2"), qPrintable(texts.join(" | ")));
        QVERIFY(!texts.contains("Almoxarifado 1"));
        QVERIFY(texts.contains("Item 1"));   // the listing's own rows, as before
        // Laying out the pages walks the listing's own dataset but must not move this one.
        QCOMPARE(contagem.currentRow(), 1);
    }

    // A date-time column prints as the grid shows it, whole: a date at midnight as dd/mm/yyyy
    // (the count list's 72-pixel date column), in every language.
    void datesAsTheGridShowsThem_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("pt") << 1;
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }
    void datesAsTheGridShowsThem()
    {
        QFETCH(int, language);
        usaIdioma(*dm->siLangDispatcher_Main, language);
        auto g = grid<platform::DbGrid>({60, 200, 80, 72});
        // The grid's own display text is the reference, so the report is compared with what the
        // user sees and not with a second formatting rule.
        const QString shown = g->model()->index(0, 3).data().toString();
        // Day before month in English as well: the format does not follow the language.
        QCOMPARE(shown, QString("01/12/2026"));
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        const ReportDocument doc = l.Prepara();
        const QStringList texts = reporttext(doc);
        // Guards the next comparison, which would hold as 0 = 0 on a page without rows.
        QVERIFY(!texts.filter("Item ").isEmpty());
        QCOMPARE(texts.count(shown), int(texts.filter("Item ").size()));   // once on each row
        // A midnight value must not bring its time along.
        QVERIFY2(texts.filter("00:00").isEmpty(), qPrintable(texts.join(" | ")));
        // Checks the texts of the first page against the printable area; an empty list means that
        // all of them fit.
        const QStringList problems = reporttest::fitProblems(doc, 0, l.Relatorio.page.printablePx());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void printedText()
    {
        auto g = grid<platform::DbGrid>({60, 200, 80});
        TF_Listagem l;
        l.CriaRelatorio(g.get());
        l.setTitulo("Listagem Teste");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("l.pdf");
        QVERIFY(ReportPdfWriter::write(l.Prepara(), pdf));
        QProcess p;
        // Needs pdftotext on the path. "-layout" keeps the words of a line in their places on the
        // page, and "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Listagem Teste"), qPrintable(text.left(400)));
        QVERIFY(text.contains("NOME"));
        // The last of the 30 rows, which shows that the listing ran to the end of the query.
        QVERIFY(text.contains("Item 30"));
        QVERIFY(text.contains("315,00"));
        QVERIFY(text.contains("Emissão:"));
        QVERIFY(text.contains("Korva ERP - Sistema de Gestão Empresarial"));
    }

    // A browse window's listing in the user's language: its title and the page frame's words,
    // the system banner included; numbers and dates as the module writes them in every language.
    void printedTextInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("frame");   // printed at, page; the view listing's title; banner
        // The window title "Itens" is placed inside a translated pattern whose word order changes:
        // after the word for listing in Portuguese and Spanish, before it in English.
        QTest::newRow("pt") << 1 << "Listagem Itens"
                            << QStringList{"Emissão:", "Página:", "Visualização", "Korva ERP - Sistema de Gestão Empresarial"};
        QTest::newRow("es") << 2 << "Listado Itens"
                            << QStringList{"Emisión:", "Página:", "Vista previa", "Korva ERP - Sistema de Gestión Empresarial"};
        QTest::newRow("en") << 3 << "Itens Listing"
                            << QStringList{"Printed:", "Page:", "Preview", "Korva ERP - Business Management System"};
    }
    void printedTextInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QStringList, frame);
        usaIdioma(*dm->siLangDispatcher_Main, language);
        auto g = grid<platform::DbGrid>({60, 200, 80});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("l.pdf");
        Listagens l;
        // Takes the place of the routine the print button reaches, building the same kind of
        // listing but writing it to a PDF instead of showing a preview.
        l.dataGrid = [&](platform::DbGrid &grade, const QString &titulo) {
            TF_Listagem listagem;
            listagem.CriaRelatorio(&grade);
            listagem.setTitulo(titulo);
            QVERIFY(ReportPdfWriter::write(listagem.Prepara(), pdf));
        };
        // The previous set is kept and put back right after the click: this lambda refers to local
        // variables and must not be called once the test has returned.
        const Listagens anterior = SetListagens(l);
        TF_EntryGrid2 janela;
        // The listing's title is made from the window's, so this is where "Itens" comes from.
        janela.setWindowTitle("Itens");
        janela.Grid = g.get();
        janela.B_PrintClick();
        SetListagens(anterior);
        // Only the title of the view's listing is checked, on the object itself. It does not
        // appear in the PDF, which is why frame[2] is compared apart from the others.
        TF_Listagem5 visao;
        const QString tituloVisao = visao.titulo();

        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(title), qPrintable(text.left(400)));
        // The layout mode pads with spaces, hence " +" between the label and the value. The label
        // is escaped so that its characters are taken literally, and the date must have the
        // day/month/year shape in each language.
        QVERIFY2(QRegularExpression(QRegularExpression::escape(frame[0]) + " +\\d\\d/\\d\\d/\\d{4}").match(text).hasMatch(),
                 qPrintable(text.right(300)));
        // The word boundary makes this page 1 and not the start of a number such as 12.
        QVERIFY2(QRegularExpression(QRegularExpression::escape(frame[1]) + " +1\\b").match(text).hasMatch(),
                 qPrintable(text.right(300)));
        QVERIFY2(text.contains(frame[3]), qPrintable(text.right(300)));
        // The decimal comma is expected in English too.
        QVERIFY(text.contains("315,00"));
        QCOMPARE(tituloVisao, frame[2]);
    }
};

// The grids and windows are widgets, so this main creates a full application, unlike a GUI-less
// one. The .moc include brings in the meta-object code that a Q_OBJECT class defined in a source
// file needs.
QTEST_MAIN(TestListagem)
#include "tst_listagem.moc"
