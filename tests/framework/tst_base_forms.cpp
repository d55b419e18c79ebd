// The plain base windows: the tool-bar strip, "&Sair" and Esc, and the Enter rule of the
// single-purpose window.

#include "../dataset/TestDb.h"

#include "framework/C_Form5.h"
#include "framework/GridViews.h"

#include "platform/dataset/Query.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace korva;

// Drives the plain single-purpose window with simulated key and mouse events. One database and one
// open query are set up once and serve the whole class, while a new window with edits, a memo and
// two grids is built before each test row and destroyed after it. The grids are given the raw
// query pointer, so the window has to go before the query and the query before the database; the
// order of the members gives the same sequence at destruction.
class TestBaseForms : public QObject {
    Q_OBJECT
    std::unique_ptr<platform::Database> m_db;
    std::unique_ptr<platform::Query> m_q;
    std::unique_ptr<TF_Single_Form5> m_form;

    template <class T>
    T *child(const char *name) const { return m_form->findChild<T *>(name); }

private slots:
    void initTestCase()
    {
        m_db = testdb::open();
        m_q = std::make_unique<platform::Query>(m_db.get());
        // Two rows and three columns with no table behind them. enterRule needs both: column 2 is
        // the last one, from which Enter wraps, and row 1 must exist to be selected.
        m_q->setSql({"select 1 as a, 'x'::text as b, 2.5::numeric as c union all select 2, 'y', 3"});
        m_q->setCachedUpdates(true);
        m_q->open();
    }
    void cleanupTestCase()
    {
        m_q.reset();
        m_db.reset();
    }

    void init()
    {
        m_form = std::make_unique<TF_Single_Form5>();
        // The order of the calls matters, because enterRule expects Enter to go from Edit1 to
        // Edit2 and from Edit2 to Memo1. The object name is what child() and the focus checks go
        // by.
        auto add = [this](QWidget *w, const char *name) {
            w->setObjectName(name);
            m_form->Body()->addWidget(w);
        };
        add(new QLineEdit, "Edit1");
        add(new QLineEdit, "Edit2");
        add(new QPlainTextEdit("linha"), "Memo1");
        auto *grid = new platform::DbGrid;
        grid->setDataset(m_q.get());
        add(grid, "DBGrid1");
        auto *view = new GridTableView;
        view->setDataset(m_q.get());
        add(view, "cxGrid1");
        add(new QLineEdit, "Edit3");
        m_form->resize(400, 500);
        m_form->show();
        // A widget has keyboard focus only in an active window, so the tests must not start
        // sending keys before this.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void windowHasTheStripAndTheCloseCommand()
    {
        QCOMPARE(m_form->windowTitle(), "<Inserir um Título>");
        for (const char *name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Bevel_Panel", "Panel_Separator_1"})
            QVERIFY2(child<QWidget>(name), name);
        QCOMPARE(child<QWidget>("Panel_ToolBar")->height(), 37);
        auto *sair = child<platform::SpeedButton>("B_Sair");
        QCOMPARE(sair->text(), "&Sair");
        QCOMPARE(sair->toolTip(), "Fechar a tela");
        QAction *item = child<QAction>("Sair1");
        QCOMPARE(item->text(), "&Sair");
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_Escape));
    }

    void closeCommands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc in an edit") << "esc";
        QTest::newRow("Esc in a memo") << "esc-memo";
        QTest::newRow("button") << "button";
    }
    // Text in Edit1 must not hold the window open in any of the cases. m_form still owns the
    // window after it closes, so its visibility can be read at the end.
    void closeCommands()
    {
        QFETCH(QString, how);
        auto *edit = child<QLineEdit>("Edit1");
        edit->setText("digitado");
        if (how == "button") {
            QTest::mouseClick(m_form->B_Sair, Qt::LeftButton);
        } else {
            QWidget *focus = how == "esc" ? static_cast<QWidget *>(edit) : child<QWidget>("Memo1");
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        QVERIFY(!m_form->isVisible());
    }

    void enterRule_data()
    {
        // A column of -1 marks a focus widget without grid columns; enterRule then skips the
        // column steps.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("column");       // grid column before the Enter
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("columnAfter");
        QTest::newRow("edit moves on") << "Edit1" << -1 << "Edit2" << -1;
        QTest::newRow("memo keeps it") << "Memo1" << -1 << "Memo1" << -1;
        QTest::newRow("grid: next column") << "DBGrid1" << 0 << "DBGrid1" << 1;
        QTest::newRow("grid: last column wraps") << "DBGrid1" << 2 << "DBGrid1" << 0;
        QTest::newRow("grid view keeps it") << "cxGrid1" << 1 << "cxGrid1" << 1;
        QTest::newRow("keypad Enter too") << "Edit2" << -1 << "Memo1" << -1;
    }
    void enterRule()
    {
        QFETCH(QString, focus);
        QFETCH(int, column);
        QFETCH(QString, focusAfter);
        QFETCH(int, columnAfter);
        auto *w = m_form->findChild<QWidget *>(focus);
        w->setFocus();
        QVERIFY(w->hasFocus());
        auto *grid = qobject_cast<platform::DbGrid *>(w);
        if (grid) {
            // Row 1 is the last row, so a wrap that also changed the row would show. The column is
            // set second because this index already selects column 0.
            grid->setCurrentIndex(grid->model()->index(1, 0));
            grid->setSelectedColumn(column);
        }
        // The case is recognised by its tag, so renaming that row would turn it into a second
        // Return test.
        const Qt::Key key = QTest::currentDataTag() == QByteArray("keypad Enter too") ? Qt::Key_Enter : Qt::Key_Return;
        QTest::keyClick(w, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        if (grid) {
            QCOMPARE(grid->selectedColumn(), columnAfter);
            QCOMPARE(grid->currentIndex().row(), 1);   // the same row
        }
        // The memo starts as "linha" without a line break, so a count of 1 means that Enter
        // reached the text exactly once.
        if (focus == "Memo1")
            QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText().count('\n'), 1);
        QVERIFY(m_form->isVisible());
    }
};

QTEST_MAIN(TestBaseForms)
#include "tst_base_forms.moc"
