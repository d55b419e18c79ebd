/*
 * Gives the search dialogs a common frame: a tool bar with OK and cancel, a body layout for the
 * derived dialog's panels and grid, and key handling of their own. Menus are registered by widget
 * in m_menus, and an event filter on the application looks up each key press there, climbing from
 * the widget to the dialog. Combo boxes keep a fixed value as item data under a translated
 * caption, so a language change rewrites captions without touching what a search uses.
 */
#include "SearchForm.h"

#include "platform/services/HandlerGuard.h"
#include "platform/widgets/Named.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace korva {

SearchForm::SearchForm(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new platform::ToolBarStrip(this);
    Bevel_Panel = Panel_ToolBar->bevel();
    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QString());
    B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QString());
    B_OK->onClick([this] { B_OKClick(); });
    B_Cancela->onClick([this] { B_CancelaClick(); });
    layout->addWidget(Panel_ToolBar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    layout->addLayout(m_body, 1);
    // Installed on the application so that the dialog sees a key before the focused control does;
    // otherwise a control could use up Enter or Esc before the menus are asked.
    qApp->installEventFilter(this);
    // Fills the captions left empty above. A virtual call made here would not reach a derived
    // override anyway, as that part of the object does not exist yet.
    SearchForm::Retranslate();
}

void SearchForm::Retranslate()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    // AddCaseButtons() sets all three pointers together, so testing one is enough.
    if (m_maiuscula) {
        m_maiuscula->setText(tr("&Maiúsculas"));
        m_minuscula->setText(tr("Mi&núsculas"));
        m_identico->setText(tr("&Idêntico"));
    }
    for (platform::DbGrid *grid : findChildren<platform::DbGrid *>())
        grid->datasetModel()->refreshTitles();
}

QString SearchForm::TituloColuna(const QString &name)
{
    // The column name itself is the translation key; without a translation, translate() returns
    // the name unchanged.
    return QCoreApplication::translate("korva::TituloColuna", name.toUtf8().constData());
}

void SearchForm::SetFields(QComboBox *box, const QStringList &names)
{
    box->clear();
    for (const QString &name : names)
        box->addItem(TituloColuna(name), name);
}

void SearchForm::RetranslateFields(QComboBox *box)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, TituloColuna(box->itemData(i).toString()));
}

void SearchForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

SearchForm::~SearchForm()
{
    // qApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

QMenu *SearchForm::NewMenu(QWidget *owner, const QString &objectName)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(objectName);
    // DispatchKey() finds one menu for each widget, so a second menu for the same owner takes the
    // first one's place for keys.
    m_menus.insert(owner, menu);
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, menu,
            [owner, menu](const QPoint &pos) { menu->popup(owner->mapToGlobal(pos)); });
    return menu;
}

QAction *SearchForm::AddItem(QMenu *menu, const QString &objectName, const QString &caption,
                             const QKeySequence &shortcut, std::function<void()> handler)
{
    // The shortcut is shown in the menu; the key itself is dispatched by DispatchKey, since a
    // menu that is not open answers no key by itself.
    QAction *a = menu->addAction(caption);
    a->setObjectName(objectName);
    a->setShortcut(shortcut);
    connect(a, &QAction::triggered, menu, platform::HandlerGuard::wrap(std::move(handler)));
    return a;
}

void SearchForm::Center(int clientWidth, int clientHeight)
{
    // The size must be set first, since the position depends on it. For a 600 by 400 dialog on a
    // 1920 by 1040 area at 0,0, the centres 959,519 and 299,199 give the position 660,320.
    resize(clientWidth, clientHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

namespace {

bool Matches(const QAction *a, const QKeyEvent *key)
{
    // Keypad Enter counts as Return and the keypad flag is dropped, so an item with Return answers
    // both keys. Other modifiers must match exactly: Ctrl+Return does not trigger a plain Return
    // item. Shortcuts of several key strokes never match.
    int k = key->key();
    if (k == Qt::Key_Enter)
        k = Qt::Key_Return;
    const QKeyCombination typed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(k));
    for (const QKeySequence &s : a->shortcuts())
        if (s.count() == 1 && s[0] == typed)
            return true;
    return false;
}

} // namespace

bool SearchForm::DispatchKey(QWidget *focused, QKeyEvent *key)
{
    // The nearest menu wins. Enter typed in a panel whose own menu has an Enter item runs that
    // item, and the window's Enter item is reached only from elsewhere in the dialog.
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (QMenu *menu = m_menus.value(w)) {
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator() && Matches(a, key)) {
                    // A disabled item still owns its key: nothing happens.
                    if (a->isEnabled())
                        a->trigger();
                    return true;
                }
            }
        }
        // Stops at the dialog, so menus of the window that owns it are not searched.
        if (w == this)
            break;
    }
    return false;
}

bool SearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // Other windows are left alone. An open combo box list is a window of its own, so Enter
        // and Esc there still choose and close. When no item has the key, false lets the control
        // receive it as usual.
        if (w->window() == this && isVisible())
            return DispatchKey(w, static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void SearchForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();   // no default button, no reject by Esc: only the menus answer these
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SetBoldNavy(QWidget *widget)
{
    QFont f = widget->font();
    f.setBold(true);
    widget->setFont(f);
    QPalette p = widget->palette();
    // Labels draw with WindowText and buttons with ButtonText, so both are set. With no colour
    // group given, the navy applies to the disabled state too.
    p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0x80));
    widget->setPalette(p);
}

platform::DbGrid *SearchForm::NewResultGrid(platform::Dataset *dataset, std::function<void(const QString &)> sort)
{
    auto *grid = new platform::DbGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataset(dataset);
    grid->datasetModel()->setLabelText(&SearchForm::TituloColuna);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    // The stretch factor gives the grid the height that the panels above leave over.
    Body()->addWidget(grid, 1);
    // After the grid's own reset, which gives every column the default width.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, [this, grid] { SizeColumns(grid); });
    connect(grid, &platform::DbGrid::dblClick, this, platform::HandlerGuard::wrap([this] { B_OKClick(); }));
    // The callback is moved into the connection because it is needed long after this method
    // returns. It receives the field name, not the translated title, as the sort goes into SQL.
    connect(grid, &platform::DbGrid::titleClicked, this, [sort = std::move(sort)](const platform::GridColumn &c) {
        platform::HandlerGuard::run([&] { sort(c.field); });
    });
    return grid;
}

void SearchForm::AddFieldSearch(QWidget *panel, QBoxLayout *layout, const QStringList &operators,
                                QComboBox *&column, QComboBox *&operador, QLineEdit *&text)
{
    // The caller's pointers are filled through the references. The column box stays empty until
    // SetFields() is called with the column names.
    column = platform::named<QComboBox>("ComboBox1", panel);
    operador = platform::named<QComboBox>("ComboBox2", panel);
    SetOperators(operador, operators);
    text = platform::named<QLineEdit>("Word_Search", panel);
    layout->addWidget(column);
    layout->addWidget(operador);
    layout->addWidget(text, 1);
}

// The buttons are made without captions, and after the constructor's own Retranslate(), so the
// derived dialog has to call Retranslate() once more to label them.
void SearchForm::AddCaseButtons(QWidget *panel, QBoxLayout *layout, QRadioButton *&maiuscula,
                                QRadioButton *&minuscula, QRadioButton *&identico)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setBold(true);
    maiuscula = platform::named<QRadioButton>("RadioMaiuscula", panel);
    minuscula = platform::named<QRadioButton>("RadioMinuscula", panel);
    identico = platform::named<QRadioButton>("RadioIdentico", panel);
    for (QRadioButton *r : {maiuscula, minuscula, identico}) {
        r->setFont(tahoma);
        layout->addWidget(r);
    }
    // Sharing one parent makes the three buttons exclusive, so checking another one clears this.
    maiuscula->setChecked(true);
    m_maiuscula = maiuscula;
    m_minuscula = minuscula;
    m_identico = identico;
}

void SearchForm::SetOperators(QComboBox *box, const QStringList &operators)
{
    box->clear();
    // The operator is stored as item data as well as text; the data stays fixed when the caption
    // is translated.
    for (const QString &op : operators)
        box->addItem(op, op);
    RetranslateOperators(box);
}

void SearchForm::RetranslateOperators(QComboBox *box)
{
    for (int i = 0; i < box->count(); ++i) {
        const QString op = box->itemData(i).toString();
        // Only the three word operators have a translation; others, such as "=", are shown as they
        // are.
        QString caption = op;
        if (op == QLatin1String("Contendo"))
            caption = tr("Contendo");
        else if (op == QLatin1String("Iniciado"))
            caption = tr("Iniciado");
        else if (op == QLatin1String("Finalizado"))
            caption = tr("Finalizado");
        box->setItemText(i, caption);
    }
}

QString SearchForm::ItemValue(const QComboBox *box)
{
    // Falls back to the text shown when the current item has no data or nothing is selected.
    const QVariant value = box->currentData();
    return value.isValid() ? value.toString() : box->currentText();
}

LetterCase SearchForm::CaseMode(const QRadioButton *maiuscula, const QRadioButton *minuscula)
{
    // The third button need not be passed: when neither of these is checked, the text is searched
    // as typed.
    return maiuscula->isChecked() ? LetterCase::Upper : minuscula->isChecked() ? LetterCase::Lower : LetterCase::AsTyped;
}

void SearchForm::SizeColumns(platform::DbGrid *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    // Keeps one long value from pushing the other columns out of view: in a dialog 900 wide a
    // column gets at most 600. In a narrow dialog the limit does not drop below the default column
    // width.
    const int most = qMax(int(platform::DbGrid::DefaultColumnWidth), width() * 2 / 3);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        grid->resizeColumnToContents(c);   // the wider of title and values
        if (header->sectionSize(c) > most)
            header->resizeSection(c, most);
    }
}

} // namespace korva
