#pragma once
// The multi-select lookup: the caller fills parametrosPesquisa and calls Open; the user
// searches as in the field lookups, optionally restricted to active or inactive rows, and picks
// one row or marks several with the SEL check boxes.
//
//   auto &p = F_PesquisaGlobal5Report->parametrosPesquisa;
//   p.Sql = "select 0 sel, codigo_material, nome, ativo from ...";
//   p.utilizaMultiplasSelecao = true;
//   p.ResultField = 1;                       // counted from 0 over the statement's columns
//   if (auto codes = F_PesquisaGlobal5Report->Open()) ...   // nothing: cancelled or failed
//
// The result in single mode is every column of the current row; in multi-select mode the column
// ResultField of every marked row, or every column of the only row. Marks live in the query's
// cache and never reach the database.

#include "FieldLookup.h"

#include "platform/dataset/UpdateSql.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QTableView>

#include <optional>

namespace korva {

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;      // "Contendo"
    QString nomeCampoAtivo;            // upper case; empty: a column ATIVO if the statement has one
    pgStyle Style = pgWordSearch;      // not consulted: the search panel is always offered
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// The eleven columns of the result grid and what each shows: the check box (0), nine data
// columns, the hidden active flag (10). Colours: the current row white on dark blue, inactive
// rows red while the active filter is in use.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 11;
    static constexpr int ActiveColumn = 10;
    static const QColor SelectedBackground;   // 6956042

    explicit ReportGridModel(platform::Dataset *dataset, QObject *parent = nullptr);

    void Unbind();
    void Bind(int column, int field);
    int FieldOf(int column) const { return m_field[column]; }
    void SetCheckColumn(bool on) { m_check = on; }
    void SetActiveFilterInUse(bool on) { m_activeInUse = on; }
    bool IsInactive(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QStringList headers;   // per column; empty: the bound field's name

private:
    platform::Dataset *m_ds;
    int m_field[ColumnCount];
    bool m_check = false, m_activeInUse = false;
};

class TF_PesquisaGlobal5Report : public SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    platform::Query *Query;           // the caller's statement, wrapped as the derived table T

    // Tool bar, after "&OK" and "&Cancela":
    platform::SpeedButton *B_Localiza;   // "&Localizar": runs the search; enabled while there is text

    // Search panel.
    QWidget *Panel1;
    QComboBox *ComboBox1;             // the column searched (not the active flag, nor SEL)
    QComboBox *ComboBox2;             // the operator: "Iniciado", "Finalizado", "Contendo", "=", ...
    QLineEdit *Word_Search;           // the value searched for
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;   // letter case of the search
    QWidget *pnlAtivo;                // shown when the statement has an active flag:
    QCheckBox *chkAtivos;             //   "Ativos": rows whose flag is 1
    QCheckBox *chkInativos;           //   "Inativos": rows whose flag is 0

    // Result grid: the check box column (multi-select), the data columns, the hidden flag.
    QWidget *cxGrid1;
    QTableView *cxGrid1DBTableView1;  // double click accepts (marking the row in multi-select)

    // Marks, shown in multi-select mode.
    QWidget *pnlMultiplasSelecao;
    platform::SpeedButton *b_SelecionarTodos;   // "Selecionar Todos"
    platform::SpeedButton *b_DesmarcarTodos;    // "Desmarcar Todos"
    platform::SpeedButton *b_InverterSelecao;   // "Inverter Seleção"

    std::optional<QStringList> Open();

    void Retranslate() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static const QStringList ColumnNames;   // grdColunSelecionado ... grdAtivo

    ReportGridModel *GridModel;       // what cxGrid1DBTableView1 shows of Query
    platform::UpdateSql *UPD_Query;   // the marks stay in Query's cache: it never writes
    // The window's menu: Pesquisar1 (F3, search), OK1 (Enter), Cancela1 (Esc); the search
    // text's menu: Localizar1 (Enter) searches and goes to the grid.
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    void B_LocalizaClick() { Localiza(false); }
    void b_SelecionarTodosClick() { Marca(Mark::All); }
    void b_DesmarcarTodosClick() { Marca(Mark::None); }
    void b_InverterSelecaoClick() { Marca(Mark::Invert); }
    void cxGrid1DBTableView1DblClick() { MarcaEAceita(); }

    enum class Mark { All, None, Invert };
    void LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void AbreConsultaBase();
    void Localiza(bool atShow);
    // Search, then the focus to the grid (the search text's Enter).
    void LocalizaNaGrade();
    void Marca(Mark mark);
    // Multi-select: the current row marked; then the dialog accepts.
    void MarcaEAceita();
    // The grid's current row and the query's, each following the other.
    void FollowDataset();
    void FollowGrid(const QModelIndex &current);
    QStringList RowValues() const;
    int SelField() const;
};

} // namespace korva
