#pragma once
// The framework's list window: a grid of records with new, alter, delete, filter, print and
// close. A derived window supplies the list query (MainTable) and the grid, binds the grid's
// title click to OnCliqueTitulo, answers B_Novo and replaces B_AlteraClick / B_ExcluiClick /
// B_PrintClick (each replacement runs the base handler first), usually handing the list query
// to a record editor (C_DetailGrid2.h).
//
// Creation: the constructor builds the window and runs FormCreate; a derived window builds its
// own components and runs its own FormCreate at the end of its constructor, setting MainTable
// there. Showing reads the rights and opens MainTable; destroying closes it.

#include "FormBase.h"
#include "GridViews.h"

#include "platform/dataset/Query.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ToolBarStrip.h"

#include <QPointer>
#include <QVBoxLayout>

namespace korva {

class TF_EntryGrid2 : public FormBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    platform::ToolBarStrip *Panel_ToolBar;
    platform::SpeedButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Print, *B_Sair;
    QFrame *ToolButton5, *ToolButton6;
    platform::PopupMenu *PopupMenu1;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1, *Permisses1;

    QString SQL_INICIAL_Filtro;       // MainTableFiltro's statement when the window was shown
    QString ULTIMO_CRITERIO_Filtro;   // the filter builder's last criterion
    QString ULTIMO_ORDER_BY_Filtro;   // its last sort order, comma text
    QString ULTIMA_CONDICAO_EXTRA;    // the last condition given to AplicaFiltro
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    QPointer<platform::Query> MainTableFiltro;   // what filters and sorts rewrite
    QPointer<platform::DbGrid> Grid;             // what B_PrintClick prints, first found
    QPointer<GridTableView> cxGridTV;
    QPointer<GridBandedTableView> cxGridBandTV;
    QPointer<platform::Query> MainTable;

    void SetMaintableFiltro(platform::Query *query);
    QString GetCriterioFiltro() const;
    QString GetSQLPrincipal() const;
    void AplicaFiltro(const QString &Condicao);
    void AtualizaValueFields(const QString &pChaveUnica);
    void OnCliqueTitulo(platform::DbGrid *grid, const platform::GridColumn &Column);
    // Binds the grid's title click to OnCliqueTitulo.
    void LigaCliqueTitulo(platform::DbGrid *grid);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // The window body, below the strip.
    QVBoxLayout *Body() const { return m_body; }

    void Retranslate() override;
    // The edit command's caption: "&Visualiza" for a user without the update right.
    QString TextoAltera() const;

    // The statement marker and sort line of a title sort.
    static QString OrderBy(const QString &quotedName, bool descending);

protected:
    virtual void FormCreate() {}
    virtual void FormShow();
    // Runs from the destructor of the class that declares it: a C++ base destructor cannot reach
    // a derived override, so a derived window calls its own FormDestroy (which runs the base
    // one first) from its destructor. Running the base step twice is harmless.
    virtual void FormDestroy();
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;
    void showEvent(QShowEvent *event) override;

private:
    void filtra(bool oculto, const QString *condicao);
    QVBoxLayout *m_body;
};

} // namespace korva
