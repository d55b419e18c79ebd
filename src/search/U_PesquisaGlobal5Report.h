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

    platform::SpeedButton *B_Localiza;
    QWidget *Panel1;
    QComboBox *ComboBox1, *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QWidget *pnlAtivo;
    QCheckBox *chkAtivos, *chkInativos;
    QWidget *pnlMultiplasSelecao;
    platform::SpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    QWidget *cxGrid1;
    QTableView *cxGrid1DBTableView1;
    ReportGridModel *GridModel;
    platform::Query *Query;
    platform::UpdateSql *UPD_Query;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Pesquisar1, *OK1, *Cancela1, *Localizar1;

    static const QStringList ColumnNames;   // grdColunSelecionado ... grdAtivo

    std::optional<QStringList> Open();
    void LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

    void B_LocalizaClick() { Localiza(false); }
    void b_SelecionarTodosClick() { Marca(Mark::All); }
    void b_DesmarcarTodosClick() { Marca(Mark::None); }
    void b_InverterSelecaoClick() { Marca(Mark::Invert); }
    void cxGrid1DBTableView1DblClick();

    void Retranslate() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Mark { All, None, Invert };
    void AbreConsultaBase();
    void Localiza(bool atShow);
    void Marca(Mark mark);
    void FollowDataset();
    QStringList RowValues() const;
    int SelField() const;
};

} // namespace korva
