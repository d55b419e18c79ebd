#pragma once
// What the lookup dialogs, the multi-select dialog and the filter builder share: the white
// tool-bar strip with "&OK" and "&Cancela", modal results, and popup menus whose shortcuts are
// looked up from the focused control outwards (its own menu, then its parents', then the
// window's), so that Enter can search in the search panel and accept in the grid.
// Enter and Esc do nothing unless a menu answers them; the close box cancels.

#include "SearchSql.h"

#include "platform/widgets/DbGrid.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/ToolBarStrip.h"

#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QPointer>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace korva {

class SearchForm : public QDialog {
    Q_OBJECT
public:
    explicit SearchForm(QWidget *parent = nullptr);
    ~SearchForm() override;

    // Tool bar, at the top of every search dialog.
    platform::ToolBarStrip *Panel_ToolBar;
    QFrame *Bevel_Panel;                 // the rule under it
    platform::SpeedButton *B_OK;         // "&OK": accepts (a dialog may check first)
    platform::SpeedButton *B_Cancela;    // "&Cancela": cancels

    virtual void B_OKClick() { done(QDialog::Accepted); }
    void B_CancelaClick() { done(QDialog::Rejected); }

    // Captions, hints, menu items and operator names in the current language. Each dialog calls
    // it at the end of its constructor (an override calls its base first); it runs again on
    // every language change.
    virtual void Retranslate();

    // The title shown for a result column: the column's name (the alias its statement gives it)
    // in the current language, when the catalogs know it (context "korva::TituloColuna");
    // searches, sorts and results keep using the name itself.
    static QString TituloColuna(const QString &name);
    // The field list of a search: each item keeps its field name and shows its title.
    static void SetFields(QComboBox *box, const QStringList &names);

    // What the chosen item of a field or operator list stands for, as the statement knows it
    // (the field's name, "Contendo", "=", ...), whatever the language the list shows.
    static QString ItemValue(const QComboBox *box);

protected:
    QVBoxLayout *Body() const { return m_body; }
    // A popup menu of `owner` (the window itself for the window's menu).
    QMenu *NewMenu(QWidget *owner, const QString &objectName);
    // An item whose handler runs through HandlerGuard.
    static QAction *AddItem(QMenu *menu, const QString &objectName, const QString &caption,
                            const QKeySequence &shortcut, std::function<void()> handler);
    void Center(int clientWidth, int clientHeight);
    // The read-only result grid "DBGrid1" filling the body: bold titles, double click accepts,
    // a title click sorts through `sort` (given the column's field name); each time it is
    // filled, its columns are sized (SizeColumns).
    platform::DbGrid *NewResultGrid(platform::Dataset *dataset, std::function<void(const QString &)> sort);
    // Every shown column as wide as its title and the values it shows, up to two thirds of the
    // window, so that one long text does not push the other columns out of sight.
    void SizeColumns(platform::DbGrid *grid);
    // The field search of the lookups, left to right into `layout`: the column list "ComboBox1",
    // the operator list "ComboBox2" (`operators`, see SetOperators) and the text "Word_Search".
    void AddFieldSearch(QWidget *panel, QBoxLayout *layout, const QStringList &operators, QComboBox *&column,
                        QComboBox *&operador, QLineEdit *&text);
    // The three letter-case buttons of the field searches, bold Tahoma, "&Maiúsculas" checked.
    void AddCaseButtons(QWidget *panel, QBoxLayout *layout, QRadioButton *&maiuscula, QRadioButton *&minuscula,
                        QRadioButton *&identico);
    // The letter case those buttons choose.
    static LetterCase CaseMode(const QRadioButton *maiuscula, const QRadioButton *minuscula);
    // The operator list: each item keeps its operator and shows it in the current language.
    static void SetOperators(QComboBox *box, const QStringList &operators);
    static void RetranslateOperators(QComboBox *box);
    static void RetranslateFields(QComboBox *box);

    void changeEvent(QEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool DispatchKey(QWidget *focused, QKeyEvent *key);
    QVBoxLayout *m_body;
    QRadioButton *m_maiuscula = nullptr, *m_minuscula = nullptr, *m_identico = nullptr;
    QHash<QWidget *, QPointer<QMenu>> m_menus;
};

// Bold navy, as the framework's labels and group titles.
void SetBoldNavy(QWidget *widget);

} // namespace korva
