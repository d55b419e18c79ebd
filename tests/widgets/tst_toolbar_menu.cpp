// The tool-bar strip of the framework windows and popup menus whose items click their buttons:
// shortcuts pressed while the focus is in a control of the window, enabled or disabled buttons,
// errors of click handlers.

#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/HandlerGuard.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBarStrip.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

// Each test gets a new window with the strip, three controls that can take the focus and a menu
// with one item for each button. The buttons' handlers only count their clicks in m_clicks, so a
// test tells which buttons ran, and how often, by reading that map.
class TestToolBarMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stripHasTheFrameworkLayout();
    void buttonsLookAndBehaveAsSpeedButtons();
    void shortcutClicksItsButtonFromAnyControl_data();
    void shortcutClicksItsButtonFromAnyControl();
    void itemFollowsItsButton();
    void handlerErrorsReachTheInstalledHandler();

private:
    // Owns the strip and the controls, which the layout makes its children. The plain pointers
    // below are good only until cleanup resets the window, and init sets them again.
    std::unique_ptr<QWidget> m_window;
    ToolBarStrip *m_strip = nullptr;
    PopupMenu *m_menu = nullptr;
    QMap<QString, int> m_clicks;   // button name to clicks
};

// One menu item and the button it clicks. Both get the same caption, but the shortcut is given to
// the menu item alone.
struct Item {
    const char *item, *caption, *button;
    QKeySequence key;
};
// The order matters: it sets the buttons' places in the strip, and the shortcut test refers to
// items by their index here. Several keys, such as Ctrl+Delete, also mean something to a text
// control that has the focus.
static const Item kItems[] = {
    {"Novo1", "&Novo", "B_Novo", QKeySequence(Qt::Key_Insert)},
    {"Altera1", "&Altera", "B_Altera", QKeySequence(Qt::ALT | Qt::Key_Return)},
    {"Exclui1", "&Exclui", "B_Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    {"Filtro1", "&Filtro", "B_Filtro", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"Imprime1", "&Imprime", "B_Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"Grava1", "&Grava", "B_Grava", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"Sair1", "&Sair", "B_Sair", QKeySequence(Qt::ALT | Qt::Key_F4)},
    {"Fechar1", "&Fechar", "B_Fechar", QKeySequence(Qt::Key_Escape)},
};

void TestToolBarMenu::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName("F_Teste");
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: adding it to the layout hands it to the window.
    m_strip = new ToolBarStrip;
    layout->addWidget(m_strip);
    auto *edit = new QLineEdit;
    edit->setObjectName("Edit1");
    // A known text, so that a test can tell whether a shortcut's key got through to the edit.
    edit->setText("texto");
    layout->addWidget(edit);
    auto *memo = new QPlainTextEdit("linha");
    memo->setObjectName("Memo1");
    layout->addWidget(memo);
    auto *grid = new QTableWidget(2, 2);
    grid->setObjectName("Grid");
    layout->addWidget(grid);

    m_menu = new PopupMenu(m_window.get(), "PopupMenu1");
    m_clicks.clear();
    for (const Item &i : kItems) {
        SpeedButton *b = m_strip->addButton(i.button, i.caption, QString("Dica de ") + i.button);
        // The name is copied into the handler. The entry in the map is created by the first click,
        // so a button never clicked has none.
        b->onClick([this, name = QString(i.button)] { ++m_clicks[name]; });
        m_menu->addButtonItem(i.item, i.caption, i.key, b);
        // Wrapped in QByteArray to compare the characters, since == on two const char pointers
        // would compare addresses. The divider thus comes after the third button.
        if (QByteArray(i.item) == "Exclui1")
            m_strip->addDivider("ToolButton5");
    }
    m_window->resize(700, 300);
    m_window->show();
    // Focus and shortcuts work only in the active window, so being merely visible is not enough
    // for these tests.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestToolBarMenu::cleanup()
{
    m_window.reset();
}

void TestToolBarMenu::stripHasTheFrameworkLayout()
{
    auto geometry = [this](const char *name) { return m_window->findChild<QWidget *>(name)->geometry(); };
    QCOMPARE(m_strip->objectName(), "Panel_ToolBar");
    QCOMPARE(m_strip->geometry(), QRect(0, 0, 700, 37));
    QCOMPARE(geometry("Panel_TopToolBar"), QRect(0, 0, 700, 5));
    QCOMPARE(geometry("ToolBar1"), QRect(0, 5, 700, 30));
    QCOMPARE(geometry("Bevel_Panel"), QRect(0, 34, 700, 3));
    QCOMPARE(geometry("Panel_Separator_1").width(), 1);
    for (const char *white : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1"})
        QCOMPARE(m_window->findChild<QWidget *>(white)->palette().color(QPalette::Window), QColor(Qt::white));

    // Buttons from the left margin on, in the order added, the divider between them.
    QList<int> lefts;
    for (SpeedButton *b : m_strip->buttons())
        lefts << b->x();
    // Buttons are 70 wide and start at 1, so the third ends at 211, where the divider stands. The
    // divider takes 8 pixels, which puts the fourth button at 219, and steps of 70 follow again.
    QCOMPARE(lefts, (QList<int>{1, 71, 141, 219, 289, 359, 429, 499}));
    QCOMPARE(m_window->findChild<QFrame *>("ToolButton5")->x(), 211);

    // The new width must reach the buttons already there as well as the one added afterwards; the
    // height stays 26.
    m_strip->setButtonWidth(76);
    m_strip->addButton("B_Outro", "&Outro");
    for (SpeedButton *b : m_strip->buttons())
        QCOMPARE(b->size(), QSize(76, 26));
}

void TestToolBarMenu::buttonsLookAndBehaveAsSpeedButtons()
{
    SpeedButton *b = m_strip->button("B_Novo");
    QVERIFY(b);
    QCOMPARE(b->text(), "&Novo");
    QCOMPARE(b->toolTip(), "Dica de B_Novo");
    QVERIFY(b->font().bold());
    QCOMPARE(b->palette().color(QPalette::ButtonText), colors::navy);
    QCOMPARE(b->size(), QSize(70, 26));
    // Without a glyph the button shows text only; setting one moves the text under the icon.
    QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QPixmap glyph(16, 16);
    glyph.fill(Qt::red);
    b->setGlyph(QIcon(glyph));
    QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // A click leaves the focus, and what is being typed, in the control that has it.
    auto *edit = m_window->findChild<QLineEdit *>("Edit1");
    edit->setFocus();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(m_clicks.value("B_Novo"), 1);
    QVERIFY(edit->hasFocus());

    // The caption's accelerator clicks it too.
    QTest::keyClick(edit, Qt::Key_N, Qt::AltModifier);
    // The key goes to the edit and reaches the button through the & in its caption. The menu item
    // has the same caption, yet the count rises by just one.
    QCOMPARE(m_clicks.value("B_Novo"), 2);
}

void TestToolBarMenu::shortcutClicksItsButtonFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("enabled");

    // Three controls, eight items and two states make 48 cases, each named by its key, control and
    // state.
    for (const char *focus : {"Edit1", "Memo1", "Grid"})
        for (int i = 0; i < int(std::size(kItems)); ++i)
            for (bool enabled : {true, false})
                QTest::addRow("%s, %s, %s", kItems[i].key.toString().toLatin1().constData(), focus,
                              enabled ? "enabled" : "disabled")
                    << focus << i << enabled;
}

void TestToolBarMenu::shortcutClicksItsButtonFromAnyControl()
{
    QFETCH(QString, focus);
    QFETCH(int, item);
    QFETCH(bool, enabled);

    const Item &i = kItems[item];
    // Only the button is disabled; the menu item has to follow it for the shortcut to do nothing.
    m_strip->button(i.button)->setEnabled(enabled);
    auto *control = m_window->findChild<QWidget *>(focus);
    control->setFocus();
    QVERIFY(control->hasFocus());

    // Each sequence in the table is a single combination, so the first element is the whole
    // shortcut.
    const QKeyCombination k = i.key[0];
    QTest::keyClick(control, k.key(), k.keyboardModifiers());
    // value() returns 0 for a missing name without adding it, whereas [] would insert an entry and
    // spoil the size check that follows.
    QCOMPARE(m_clicks.value(i.button), enabled ? 1 : 0);
    QCOMPARE(m_clicks.size(), enabled ? 1 : 0);   // no other button ran
    if (focus == "Edit1")
        QCOMPARE(static_cast<QLineEdit *>(control)->text(), "texto");   // the edit did not get the key
}

void TestToolBarMenu::itemFollowsItsButton()
{
    SpeedButton *b = m_strip->button("B_Exclui");
    QAction *item = m_menu->item("Exclui1");
    QCOMPARE(m_menu->buttonOf(item), b);
    QCOMPARE(item->text(), "&Exclui");
    QVERIFY(item->isEnabled());
    // The state is changed on the button alone, and the item is expected to change with it at
    // once, both ways.
    b->setEnabled(false);
    QVERIFY(!item->isEnabled());
    b->setEnabled(true);
    QVERIFY(item->isEnabled());

    item->trigger();   // chosen from the menu
    QCOMPARE(m_clicks.value("B_Exclui"), 1);

    // A keypad Enter is the same as Return.
    auto *edit = m_window->findChild<QLineEdit *>("Edit1");
    edit->setFocus();
    // The table gives this item Alt+Return, while the keypad key has its own code, Key_Enter, and
    // an extra modifier, so a plain comparison of the two would not match.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    QCOMPARE(m_clicks.value("B_Altera"), 1);
}

void TestToolBarMenu::handlerErrorsReachTheInstalledHandler()
{
    QStringList reported;
    // The handler writes to a local list by reference, so it must be taken out again before this
    // function ends.
    const auto previous = HandlerGuard::setHandler([&](std::exception_ptr e) { reported << HandlerGuard::describe(e); });
    SpeedButton *failing = m_strip->addButton("B_Falha", "Fa&lha");
    // The exception is thrown inside a click and must not unwind through Qt's event handling; it
    // is expected to arrive at the handler instead.
    failing->onClick([] { throw DatasetError("falhou"); });
    SpeedButton *aborting = m_strip->addButton("B_Aborta", "A&borta");
    aborting->onClick([] { throw SilentAbort(); });
    m_menu->addButtonItem("Falha1", "Fa&lha", QKeySequence(Qt::CTRL | Qt::Key_L), failing);

    // The error takes the longer way here, from the shortcut through the menu item to the button;
    // the abort below comes from a direct click.
    QTest::keyClick(m_window->findChild<QLineEdit *>("Edit1"), Qt::Key_L, Qt::ControlModifier);
    aborting->click();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the handler installed.
    HandlerGuard::setHandler(previous);
    // A single entry means that the error was reported once and the SilentAbort not at all.
    QCOMPARE(reported, QStringList{"falhou"});
}

QTEST_MAIN(TestToolBarMenu)
#include "tst_toolbar_menu.moc"
