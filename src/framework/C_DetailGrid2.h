#pragma once
// The framework's modal editor of one record. The owner hands it a cached query through
// NovoRegistro / AlteraRegistro / ExcluiRegistro / ConsultaRegistro; the editor puts the current
// row into the right state, shows itself modally, saves inside a transaction (Grava), asks
// before discarding changes and leaves the query in browse state when it returns.
//
// A derived window builds its data-bound controls in Body(), bound to a data source on the
// query its owner will pass, runs its own FormCreate at the end of its constructor (the base
// creation step has run in the base constructor), sets FirstTabField, and in its own FormShow
// prepares the record and then runs the base FormShow. Field checks live in the leave handlers
// of its data-bound edits; ExecutaOnExit runs the focused one before every save.
//
// A user without the update right gets the record read-only: every speed button, menu item
// and data grid of the window but the close commands is disabled (or made read-only) at
// activation, and given back its state at the next protocol call. Those of windows it owns (an
// editor it opens in turn) are theirs: they keep their state.

#include "FormBase.h"
#include "SiLang.h"

#include "platform/dataset/Query.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBarStrip.h"

#include <QPointer>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace korva {

// A control whose state view-only mode took away.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow, OnEnter, OnExit;
    std::function<void(int key)> OnKeyDown;
};

class TF_DetailGrid2 : public FormBase {
    Q_OBJECT
public:
    static constexpr int MaxSavedObjects = 512;   // entries 1..512; entry 0 is the show handler

    explicit TF_DetailGrid2(QWidget *parent = nullptr);
    ~TF_DetailGrid2() override;

    platform::ToolBarStrip *Panel_ToolBar;
    platform::SpeedButton *B_Novo, *B_Grava, *B_Sair;
    platform::PopupMenu *PopupMenu1;
    QAction *Novo1, *Grava1, *Sair1;
    SiLang *siLang_F_DetailGrid2;

    QPointer<platform::Query> MainTable;
    int ButtonResult = 0;                      // free for derived windows
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    std::function<void(int operacao)> OnCommit;   // 0 save, 1 delete; inside the transaction
    std::function<void()> OnCancel;
    // The window's show handler (FormShow unless a derived window sets another).
    std::function<void()> OnShow;

    // Protocol of the owner.
    void NovoRegistro(platform::Query &MTable);
    void AlteraRegistro(platform::Query &MTable);
    // pergunta: false when the owner has asked the user already, in its own words
    void ExcluiRegistro(platform::Query &MTable, bool pergunta = true);
    void ConsultaRegistro(platform::Query &MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // The tool bar's captions and hints; the popup menu is the language component's.
    void Retranslate() override;

    QVBoxLayout *Body() const { return m_body; }
    int savedObjectsCount() const { return m_savedObjectsCount; }

protected:
    virtual void FormCreate();
    virtual void FormShow();
    void FormActivate();
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void leDireitos();
    void restauraObjetos();
    void mostra();
    void cancelaSeEditando();

    std::array<TSavedObject, MaxSavedObjects + 1> m_savedObjects;
    int m_savedObjectsCount = 0;
    bool m_saveObjectsNow = false;
    QVBoxLayout *m_body;
};

} // namespace korva
