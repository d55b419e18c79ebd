#pragma once
// The count detail window: the header of one count (the current row of the count list's query)
// and its items. Items are typed in the item entry window it owns; saving an item moves the
// count between "Pendente" and "Iniciado". Finalising, barcode counting, the count sheet and the
// collector files start from its tool bar.

#include "framework/C_DetailGrid2.h"
#include "framework/GridViews.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/widgets/DbCheckBox.h"
#include "platform/widgets/DbDateEdit.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbLabel.h"
#include "platform/widgets/SpeedButton.h"

#include <exception>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace korva {

class TF_Contagem_Balanco_Detalhe_Item;

class TF_Contagem_Balanco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // dsBalanco: the count list's data source; the header controls show its current row.
    explicit TF_Contagem_Balanco_Detalhe(platform::DataSource *dsBalanco, QWidget *parent = nullptr);
    ~TF_Contagem_Balanco_Detalhe() override;

    // Header
    QWidget *Panel1, *Panel2;
    QLabel *lblNumero, *lblSituacao, *lblAlmoxarifado, *lblData, *lblPasta;
    platform::DbLabel *DBText1, *DBText4, *DBText2;
    platform::DbEdit *DBEdit13;
    platform::SpeedButton *b_almoxarifado;
    platform::DbDateEdit *DBDateEdit1;
    platform::DbCheckBox *DBCheckBox1;
    QLineEdit *Edit1;
    // Item commands
    platform::SpeedButton *b_adiciona, *b_modifica, *b_exclui;
    // Tool bar
    platform::SpeedButton *B_Print, *B_Exportar, *B_Importar, *btnCodBar, *B_Finaliza;

    GridTableView *cxGrid1;
    // Review before finalising: only the items with a difference, largest value first, and the
    // totals of the shortages and surpluses of the whole count.
    QCheckBox *chkDiferencas;
    QLabel *lblTotais;
    QProgressBar *ProgressBar1;

    platform::Query *Q_Item_Balanco;
    platform::DataSource *DS_Item_Balanco;
    platform::UpdateSql *Upd_Item_Balanco;
    platform::Query *Q_Parametros;
    platform::Query *Q_InserirBalancoContagemMaterial;
    platform::Query *Q_Transacao, *Q_ProcessaInventario, *Q_DesfazerInventario;

    TF_Contagem_Balanco_Detalhe_Item *F_Contagem_Balanco_Detalhe_Item = nullptr;

    // Controls for a situation: 2 locks the count, 0 and 1 open it; other values change nothing.
    // "&Finalizar" or "&Desfazer" follows the situation, in the current language.
    void AjustaControlesSituacao(int situacao);
    // 1 when barcode counting is on for the current company.
    bool CodigoBarrasAtivo() const;

    void b_almoxarifadoClick();
    void DBEdit13Exit();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    virtual void btnCodBarClick();
    virtual void B_FinalizaClick();
    virtual void B_PrintClick();
    virtual void B_ImportarClick();
    virtual void B_ExportarClick();
    void B_NovoClick() override;
    void B_GravaClick() override;

    void Q_Item_BalancoAfterInsert(platform::Dataset &DataSet);
    void Q_Item_BalancoAfterEdit(platform::Dataset &DataSet);
    void Q_Item_BalancoBeforePost(platform::Dataset &DataSet);
    void Q_Item_BalancoAfterPost(platform::Dataset &DataSet);
    void Q_Item_BalancoBeforeDelete(platform::Dataset &DataSet);
    void Q_Item_BalancoAfterOpen(platform::Dataset &DataSet);

    // The count row: the current row of the count list's query.
    platform::Field &Balanco(const QString &field) const;

    // The items grid's columns, titles in the current language.
    static QList<platform::GridColumn> ColunasItens();
    void Retranslate() override;

    // Saves the count header. A save that the database refuses because another user finalised
    // the count meanwhile (this window held an old copy) shows the database's message, reads
    // the count again as it now is, and ends in a silent abort: nothing typed is written.
    void Grava() override;
    // The count changed under this window (`erro` is the database's refusal): the message, the
    // count read again, the controls set for its situation, the items read again; then a silent
    // abort. Item entry calls it too.
    [[noreturn]] void ContagemMudou(std::exception_ptr erro);
    // The database refused a write because the count is finalised.
    static bool ContagemFinalizada(const std::exception &e);

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;

private:
    void colocaBalancoEmEdicao();
    // Situation after items were saved or deleted: "Iniciado" with items, "Pendente" without.
    void ajustaSituacaoPelosItens();
    // The unit of the 1st, 2nd or 3rd quantity is one the material accepts.
    void verificaUnidade(const QString &unidadeCampo, int quantidade);
    // "&Finalizar" or "&Desfazer", with its hint, for the last situation shown.
    void mostraFinaliza();
    // Finalising and undoing: the order checks, then the routine in a transaction.
    void finaliza();
    void desfaz();
    // Runs the routine in a transaction, shows the success message while it is open, commits
    // and writes the new situation; on failure rolls back, reports and writes back `antes`.
    // Undoing reads the items again inside the transaction, finalising after it.
    void executaRotina(platform::Query &rotina, const QString &sucesso, bool desfazendo,
                       const QVariantList &antes);
    QString ordemPosterior(const QStringList &sql, bool comContador);
    // A count date after today is asked for again.
    void DBDateEdit1Exit();
    // The items in the grid: all or those with a difference, in the order of the last title
    // clicked (again: the other way round); read again on the same item.
    void ordenaItens(const QString &campo);
    void mostraSoDiferencas(bool so);
    void releItens();
    QStringList sqlItens() const;
    // The totals under the grid, from the items read.
    void somaTotais();

    bool m_soDiferencas = false;
    QString m_ordem;                 // the items' column the grid is sorted by; empty: none
    bool m_ordemDecrescente = false;
    bool m_somaPendente = false;
    QDate m_dataConfirmada;          // a date after today the user confirmed

    platform::DataSource *m_dsBalanco;
    bool m_podeFinalizar = true;   // the count is open: "&Finalizar" finalises, else it undoes
};

} // namespace korva
