/*
 * Drives a modal editor over a dataset handed in by the caller; the calls that insert, alter or
 * view a record return once the window is closed. Inserting and altering read the user's rights,
 * undo the view-only state left by an earlier opening, change the dataset's state, show the window
 * and cancel what is still being edited. Saving and deleting follow one scheme: apply the change,
 * call OnCommit inside the transaction, commit, and call commitUpdates last. When altering is not
 * permitted, FormActivate disables the commands and keeps their former states in m_savedObjects
 * for the next insert or alter to put back.
 */
#include "C_DetailGrid2.h"

#include "Direitos.h"
#include "EnterRule.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

// Tags stored with each saved object; restauraObjetos reads them to decide whether to give back
// the enabled or the read-only state.
const QString ClassSpeedButton = QStringLiteral("TSpeedButton");
const QString ClassMenuItem = QStringLiteral("TMenuItem");
const QString ClassDBGrid = QStringLiteral("TDBGrid");

// The class of a component as view-only mode sees it: only these exact classes, no subclass
// (a grid view is not a data grid).
QString savedClassOf(QObject *o)
{
    // Comparing the meta-object's address accepts the exact class, where qobject_cast would also
    // accept subclasses.
    const QMetaObject *m = o->metaObject();
    if (m == &platform::SpeedButton::staticMetaObject)
        return ClassSpeedButton;
    if (m == &platform::DbGrid::staticMetaObject)
        return ClassDBGrid;
    if (m == &QAction::staticMetaObject) {
        // An item of a menu; not the action a menu makes for itself.
        auto *menu = qobject_cast<QMenu *>(o->parent());
        auto *a = static_cast<QAction *>(o);
        if (menu && a != menu->menuAction() && menu->actions().contains(a))
            return ClassMenuItem;
    }
    // An empty tag tells FormActivate to leave the component alone.
    return {};
}

// Actions and widgets have no common base with setEnabled, so each is tried in turn; null or any
// other object is left alone.
void habilita(QObject *o, bool on)
{
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(on);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(on);
}

bool habilitado(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->isEnabled();
    return false;
}

// The components of `window` in creation order, without those of the windows it owns: an owned
// editor keeps its own commands (its popup menus are windows too, but belong to their owner).
void componentsOf(QObject *window, QObject *node, QList<QObject *> &out)
{
    for (QObject *child : node->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Skipping a window also skips everything below it, because the recursion does not enter
        // it.
        if (w && w != window && w->isWindow() && !qobject_cast<QMenu *>(w))
            continue;
        out << child;
        componentsOf(window, child, out);
    }
}

platform::Database &databaseOf(Query &q)
{
    return q.database() ? *q.database() : Data_Base();
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new platform::ToolBarStrip(this);
    Panel_ToolBar->setButtonWidth(76);
    layout->addWidget(Panel_ToolBar);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);

    B_Novo = Panel_ToolBar->addButton(QStringLiteral("B_Novo"), QString());
    B_Grava = Panel_ToolBar->addButton(QStringLiteral("B_Grava"), QString());
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString());
    B_Novo->onClick([this] { B_NovoClick(); });
    B_Grava->onClick([this] { B_GravaClick(); });
    B_Sair->onClick([this] { B_SairClick(); });

    // The menu's captions belong to the language component: Spanish and English of its own
    // table for Novo1 and Sair1, Grava1 always Portuguese. They are not in the catalog.
    PopupMenu1 = new platform::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addButtonItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), Qt::Key_Insert, B_Novo);
    Grava1 = PopupMenu1->addButtonItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), Qt::CTRL | Qt::Key_S, B_Grava);
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addButtonItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), Qt::Key_Escape, B_Sair);

    siLang_F_DetailGrid2 = new SiLang(this, QStringLiteral("siLang_F_DetailGrid2"));
    siLang_F_DetailGrid2->AddCaption(QStringLiteral("Novo1"), QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    siLang_F_DetailGrid2->AddCaption(QStringLiteral("Sair1"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));

    // Called from a constructor, these two run this class's versions even where a derived editor
    // overrides them.
    Retranslate();
    FormCreate();
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::Retranslate()
{
    FormBase::Retranslate();
    B_Novo->setText(tr("&Novo"));
    B_Novo->setHint(tr("Grava e insere um novo registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setHint(tr("Grava e fecha a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setHint(tr("Fechar a tela"));
}

void TF_DetailGrid2::FormCreate()
{
    // Harmless defaults, because saving and deleting call OnCommit without testing whether it is
    // set.
    OnCommit = [](int) {};
    OnCancel = [] {};
    OnShow = [this] { FormShow(); };
    m_savedObjectsCount = 0;
}

// ---- protocol -------------------------------------------------------------------------------

void TF_DetailGrid2::leDireitos()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Undoes what FormActivate did for an earlier opening. Slot 0 holds the window's OnShow, the
// others hold components, and one whose object is null is passed over. With a count of zero
// nothing happens, so it can run before any opening.
void TF_DetailGrid2::restauraObjetos()
{
    for (int i = 0; i < m_savedObjectsCount; ++i) {
        TSavedObject &e = m_savedObjects[size_t(i)];
        if (i == 0) {
            OnShow = e.OnShow;
        } else if (e.SavedObject) {
            if (e.SavedClass == ClassSpeedButton || e.SavedClass == ClassMenuItem)
                habilita(e.SavedObject, e.Enabled);
            else if (e.SavedClass == ClassDBGrid)
                static_cast<platform::DbGrid *>(e.SavedObject.data())->setReadOnly(e.ReadOnly);
        }
        e = TSavedObject();
    }
    m_savedObjectsCount = 0;
}

void TF_DetailGrid2::mostra()
{
    exec();
}

// After the window closes the record may still be in edit or insert state, for instance when
// nothing was changed and no question was asked; the caller gets its dataset back out of that
// state.
void TF_DetailGrid2::cancelaSeEditando()
{
    if (MainTable && (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert))
        MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(Query &MTable)
{
    leDireitos();
    restauraObjetos();
    MainTable = &MTable;
    // A new record is never opened in view-only mode, whatever NO_Update says.
    m_saveObjectsNow = false;
    Novo();
    mostra();
    cancelaSeEditando();
}

void TF_DetailGrid2::AlteraRegistro(Query &MTable)
{
    MainTable = &MTable;
    leDireitos();
    restauraObjetos();
    // Arms FormActivate, which disables the commands once the window is shown. The earlier states
    // must already be restored by then, or the disabled ones would be saved as the originals.
    m_saveObjectsNow = NO_Update;
    Altera();
    mostra();
    cancelaSeEditando();
}

void TF_DetailGrid2::ConsultaRegistro(Query &MTable)
{
    MainTable = &MTable;
    QObject *commands[] = {B_Grava, B_Novo, Grava1, Novo1};
    for (QObject *c : commands)
        habilita(c, false);
    // The destructor enables the four commands again on every way out, also when showing the
    // window throws.
    struct Reenable {
        QObject **c;
        ~Reenable()
        {
            for (int i = 0; i < 4; ++i)
                habilita(c[i], true);
        }
    } reenable{commands};
    mostra();
}

// Deletes the current record without opening the editor. Answering anything but Yes returns before
// the dataset is touched.
void TF_DetailGrid2::ExcluiRegistro(Query &MTable, bool pergunta)
{
    if (pergunta
        && platform::dialogs::messageDlg(tr("Deseja excluir registro?"), platform::DialogKind::Confirmation,
                                         platform::Yes | platform::No)
               != platform::Yes)
        return;
    MainTable = &MTable;
    platform::Database &db = databaseOf(MTable);
    // A transaction that is already open is joined, not nested, so the commit or rollback below
    // ends it too.
    if (!db.inTransaction())
        db.startTransaction();
    try {
        MTable.remove();
        MTable.applyUpdates();
        // Called before the commit, so an error in the hook also rolls the deletion back. The
        // argument is 1 for a deletion and 0 for a save.
        OnCommit(1);
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        try {
            Cancela();   // the deleted row comes back
        } catch (...) {
            // the delete's own error is the one to report
        }
        // The inner handler has finished by now, so this rethrows the deletion's own error and not
        // one raised by Cancela.
        throw;
    }
    // Reached only after the database has committed; until then the cached change is kept so that
    // Cancela can undo it.
    MTable.commitUpdates();
}

// ---- steps ----------------------------------------------------------------------------------

void TF_DetailGrid2::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid2::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid2::Cancela()
{
    MainTable->cancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    // The save commands do not take the focus: the edit being typed in has neither written its
    // text nor run its check yet.
    auto *edit = qobject_cast<platform::DbEdit *>(QApplication::focusWidget());
    // The focus may be in another window, so just an edit of this one is made to finish.
    if (edit && edit->window() == this)
        edit->runExitCheck();
}

// Stores the record in one transaction or reports why not. The exit check runs first and outside
// the try, so when it throws no transaction has been started here and the user's input stays as it
// was.
void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    platform::Database &db = databaseOf(*MainTable);
    if (!db.inTransaction())
        db.startTransaction();
    try {
        // A record that was already posted but not yet applied is no longer in either state, and
        // goes straight to applyUpdates.
        if (MainTable->state() == Dataset::State::Edit || MainTable->state() == Dataset::State::Insert)
            MainTable->post();
        MainTable->applyUpdates();
        OnCommit(0);
        // Commits whatever is open, also a transaction an outer save started.
        if (db.inTransaction())
            db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        try {
            // Puts the record back into edit state, so the user can correct it and save again.
            MainTable->edit();
        } catch (...) {
            // the original error is the one to report
        }
        throw;
    }
    MainTable->commitUpdates();
}

// ---- handlers -------------------------------------------------------------------------------

void TF_DetailGrid2::B_NovoClick()
{
    // An error leaves the handler here, so no new record is inserted over one that failed to save.
    // The window is already visible and gets no show event, hence the direct call of OnShow below.
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick()
{
    close();
}

void TF_DetailGrid2::FormShow()
{
    try {
        // isVisibleTo asks whether the field would show once the window does, which works before
        // the window itself is visible and excludes a field inside a hidden container.
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this)
            && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus();
    } catch (...) {
        // an editor opens also when its first field cannot take the focus
    }
}

// Puts the window into view-only mode when AlteraRegistro has asked for it. It runs at each show
// and activation, so the flag, cleared at the end, keeps a second run from saving the disabled
// states over the original ones.
void TF_DetailGrid2::FormActivate()
{
    if (!m_saveObjectsNow)
        return;
    m_savedObjects[0] = TSavedObject();
    m_savedObjects[0].SavedObject = this;
    // The hook is moved into slot 0 and left empty, so it does not run again while the window is
    // view-only.
    m_savedObjects[0].OnShow = std::exchange(OnShow, nullptr);
    m_savedObjectsCount = 1;

    // All states are taken first, then changed: a menu item follows its button, and must get
    // back the state it had before.
    QList<QObject *> components;
    componentsOf(this, this, components);
    for (QObject *o : components) {
        // Slot 0 belongs to the window, so components use slots 1 to MaxSavedObjects; with a limit
        // of 3 the loop would stop once the count reaches 4.
        if (m_savedObjectsCount > MaxSavedObjects)
            break;   // the table is full; the rest keep their state
        // The exit commands stay enabled, so the user can still leave a view-only window.
        if (o == B_Sair || o == Sair1)
            continue;
        const QString cls = savedClassOf(o);
        if (cls.isEmpty())
            continue;
        TSavedObject &e = m_savedObjects[size_t(m_savedObjectsCount++)];
        e.SavedObject = o;
        e.SavedClass = cls;
        if (cls == ClassDBGrid)
            e.ReadOnly = static_cast<platform::DbGrid *>(o)->isReadOnly();
        else
            e.Enabled = habilitado(o);
    }
    // Starts at 1 because slot 0 is the window itself, which must not be disabled.
    for (int i = 1; i < m_savedObjectsCount; ++i) {
        TSavedObject &e = m_savedObjects[size_t(i)];
        if (e.SavedClass == ClassDBGrid)
            static_cast<platform::DbGrid *>(e.SavedObject.data())->setReadOnly(true);
        else
            habilita(e.SavedObject, false);
    }
    m_saveObjectsNow = false;
}

// Answers true when Enter was used up by moving to the next control, and false when the key should
// go on to the focused widget.
bool TF_DetailGrid2::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    if (!IsEnterKey(key))
        return false;
    if (ApplyEnterRule(EnterRule::Editor, focused) != EnterAction::MoveOn)
        return false;   // a grid also gets the key; a memo takes it as a line break
    MoveToNextControl();
    return true;
}

void TF_DetailGrid2::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window; the opening steps must not run again then.
    if (event->spontaneous())
        return;
    // Run through the guard so that an exception does not pass through Qt's event delivery.
    // FormActivate comes after it because it takes the hook away.
    if (OnShow)
        platform::HandlerGuard::run(OnShow);
    FormActivate();
}

void TF_DetailGrid2::changeEvent(QEvent *event)
{
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TF_DetailGrid2::closeEvent(QCloseEvent *event)
{
    // Asks only about a table with cached updates that the user may alter. updatesPending covers
    // changes already posted to the cache, RegistroAlterado those in the record still being
    // edited.
    const bool ask = MainTable && !NO_Update && MainTable->isActive() && MainTable->cachedUpdates()
                  && (MainTable->updatesPending() || RegistroAlterado(MainTable));
    if (ask) {
        switch (platform::dialogs::messageDlg(tr("Dados alterados. Deseja gravar o registro?"),
                                              platform::DialogKind::Confirmation,
                                              platform::Yes | platform::No | platform::Cancel)) {
        case platform::Yes:
            // When saving fails the guard answers false and the window stays open with the user's
            // data.
            if (!platform::HandlerGuard::run([this] { Grava(); })) {
                event->ignore();
                return;
            }
            break;
        case platform::No:
            Cancela();
            break;
        // Cancel, or any answer other than Yes or No, keeps the window open and the changes
        // untouched.
        default:
            event->ignore();
            return;
        }
    }
    FormBase::closeEvent(event);
}

} // namespace korva
