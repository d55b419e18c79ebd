// The accounting inconsistency viewer: its list, the row count in the footer, and the printed
// list with the whole description.
#include "../support/ModuleDatabase.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/report/reportpdfwriter.h"

#include <QLabel>
#include <QProcess>
#include <QToolButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace korva;

namespace {

struct NoPrinter : report::ReportDialogs {
    int asked = 0;
    QString saveFileName(QWidget *, const QString &, const QString &, const QStringList &, QString *) override { return {}; }
    bool choosePrinter(QWidget *, QPrinter &, int) override { ++asked; return false; }
    void showError(QWidget *, const QString &) override {}
};

} // namespace

class TestInconsistencias : public QObject, private ModuleDatabase {
    Q_OBJECT
    QString sql(const QString &s) { return testdb::scalar(raw, s); }

private slots:
    void initTestCase()
    {
        setUp();
    }
    void cleanupTestCase()
    {
        tearDown();
    }
    void cleanup() { sql("delete from korva_fis.inconsistencia_contabilizacao returning 1"); }

    void footerCountsRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("footer");
        QTest::newRow("five") << 5 << "Total:5";
        QTest::newRow("thousands") << 1234 << "Total:1.234";
    }
    void footerCountsRows()
    {
        QFETCH(int, rows);
        QFETCH(QString, footer);
        sql(QString("insert into korva_fis.inconsistencia_contabilizacao select 1, now(), n, 'BALANÇO', n::text, 'erro ' || n "
                    "from generate_series(1, %1) n returning 1").arg(rows));
        TF_ProcessarContabilizacaoInconsistencia viewer;
        QCOMPARE(viewer.cxGrid1DBTableView1->model()->rowCount(), rows);
        QCOMPARE(viewer.footerTotal->text(), footer);
        QCOMPARE(viewer.windowTitle(), QString("Inconsistências Contábeis"));
    }

    void printedListHoldsTheWholeDescription()
    {
        const QString longa = QString("Descrição longa da inconsistência ").repeated(12) + "FIM";
        QVERIFY(longa.size() > 250);
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, '2026-12-01', 77, 'BALANÇO', 'DOC-77', '"
            + longa + "') returning 1");
        TF_ProcessarContabilizacaoInconsistencia viewer;
        QCOMPARE(viewer.DS_Inconsistencia->data(viewer.DS_Inconsistencia->index(0, 5), Qt::DisplayRole).toString().size(), 250);
        QTemporaryDir dir;
        QVERIFY(report::ReportPdfWriter::write(viewer.PreparaRelatorio(), dir.filePath("i.pdf")));
        QProcess p;
        p.start("pdftotext", {dir.filePath("i.pdf"), "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY(text.contains("Relação Inconsistências Contabilização"));
        QVERIFY(text.contains("KORVA DEMONSTRAçãO INDúSTRIA E COMéRCIO LTDA"));
        QVERIFY(text.contains(viewer.sPeriodoContabil));
        QVERIFY(text.contains("DOC-77"));
        QVERIFY2(text.contains("FIM"), "the description is printed whole, over several lines");
    }

    void printAsksForThePrinter()
    {
        sql("insert into korva_fis.inconsistencia_contabilizacao values (1, now(), 1, 'X', '1', 'e') returning 1");
        TF_ProcessarContabilizacaoInconsistencia viewer;
        auto dialogs = std::make_shared<NoPrinter>();
        viewer.setReportDialogs(dialogs);
        viewer.B_Imprime->click();
        QCOMPARE(dialogs->asked, 1);
    }
};

QTEST_MAIN(TestInconsistencias)
#include "tst_inconsistencias.moc"
