#pragma once
// The count detail window: the header of one count (the current row of the count list's query)
// and its items. Items are typed in the item entry window it owns; saving an item moves the
// count between "Pendente" and "Iniciado". Finalising, barcode counting, the count sheet and the
// collector files start from its tool bar.
//
// The rules live apart, without widgets (stockcount/regras): FinalizacaoBalanco.h (the checks
// before finalising or undoing, and the whole sequence once confirmed), VerificacaoItemBalanco.h
// (the checks of an item before it is saved) and ItemBalanco.h (an item's typed quantities, its
// statements and the totals). This window asks, shows and saves.
//
// Controls and queries keep their component names (the objectNames too); each is listed with
// the field it shows. A handler named after its component only calls the method named for
// what it does.

#include "stockcount/ContagemDoItem.h"
#include "stockcount/regras/MateriaisBalanco.h"
#include "stockcount/regras/SituacaoBalanco.h"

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

class TF_Contagem_Balanco_Detalhe : public TF_DetailGrid2, public ContagemDoItem {
    Q_OBJECT
public:
    // dsBalanco: the count list's data source; the header controls show its current row.
    explicit TF_Contagem_Balanco_Detalhe(platform::DataSource *dsBalanco, QWidget *parent = nullptr);
    ~TF_Contagem_Balanco_Detalhe() override;

    // ---- header (Panel1): the count row
    QLabel *lblSituacao;                  // "Situação"
    platform::DbLabel *DBText2;           // DESCRICAO_SITUACAO
    QLabel *lblAlmoxarifado;              // "Almoxarifado"
    platform::DbEdit *DBEdit13;           // CODIGO_ALMOXARIFADO
    platform::DbLabel *DBText4;           // NOME_ALMOXARIFADO
    platform::DbDateEdit *DBDateEdit1;    // DATA
    platform::DbCheckBox *DBCheckBox1;    // ATUALIZA_ESTOQUE
    QLineEdit *Edit1;                     // the collector folder (KORVA_VEN.PARAMETROS)

    // ---- items: grid, review line and commands (Panel2)
    GridTableView *cxGrid1;               // Q_Item_Balanco
    QCheckBox *chkDiferencas;             // only the items with a difference, largest value first
    QLabel *lblTotais;                    // shortages and surpluses of the whole count
    QProgressBar *ProgressBar1;           // collector files
    platform::SpeedButton *b_adiciona, *b_modifica, *b_exclui;

    // ---- tool bar, after the editor's own commands
    platform::SpeedButton *B_Print, *B_Exportar, *B_Importar, *B_Importacoes, *btnCodBar, *B_Finaliza;

    // ---- data
    platform::Query *Q_Item_Balanco;      // the count's items, cached; Upd_Item_Balanco writes them
    platform::Query *Q_Parametros;        // CODIGO_BARRAS_SAIDA_MATERIAL of the current company

    TF_Contagem_Balanco_Detalhe_Item *F_Contagem_Balanco_Detalhe_Item = nullptr;

    // Finalises an open count, undoes a finalised one ("&Finalizar" or "&Desfazer").
    void B_FinalizaClick();
    void B_NovoClick() override;
    void B_GravaClick() override;
    void Retranslate() override;

    // Saves the count header. A save that the database refuses because another user finalised
    // the count meanwhile (this window held an old copy) shows the database's message, reads
    // the count again as it now is, and ends in a silent abort: nothing typed is written.
    void Grava() override;

    platform::DataSource *DS_Item_Balanco;   // Q_Item_Balanco's, which item entry's controls show

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;

private:
    // ---- what item entry asks of its count (ContagemDoItem.h)
    ChaveBalanco Contagem() const override;
    // 1 when barcode counting is on for the current company.
    bool CodigoBarrasAtivo() const override;
    platform::DataSource *FonteDosItens() const override { return DS_Item_Balanco; }
    // The count changed under this window (`erro` is the database's refusal): the message, the
    // count read again, the controls set for its situation, the items read again; then a silent
    // abort.
    [[noreturn]] void ContagemMudou(std::exception_ptr erro) override;
    bool MudouPorOutroUsuario(const std::exception &e) const override;
    // A field of the count row: the current row of the count list's query.
    platform::Field &Balanco(const QString &field) const;

    // ---- header (Panel1)
    QWidget *Panel1;
    QLabel *lblNumero, *lblData, *lblPasta;
    platform::DbLabel *DBText1;              // NUMERO_CONTAGEM
    platform::SpeedButton *b_almoxarifado;   // the warehouse lookup (F3)
    // ---- item commands
    QWidget *Panel2;
    // ---- data
    platform::DataSource *m_dsBalanco;       // the count list's
    platform::UpdateSql *Upd_Item_Balanco;
    platform::Query *Q_InserirBalancoContagemMaterial;   // the readings of every station become items

    // Builders of the constructor, one per part of the window.
    void criaConsultas();
    void criaCabecalho();
    void criaItens();
    void criaBarraDeFerramentas();
    platform::Query *consulta(const char *nome, const QStringList &sql);

    // ---- handlers named after their components
    void b_almoxarifadoClick() { pesquisaAlmoxarifado(); }
    void DBEdit13Exit() { verificaAlmoxarifado(); }
    void DBDateEdit1Exit() { confirmaDataPosterior(); }
    void b_adicionaClick() { adicionaItem(); }
    void b_modificaClick() { modificaItem(); }
    void b_excluiClick() { excluiItem(); }
    void btnCodBarClick() { contaPorCodigoDeBarras(); }
    void B_PrintClick() { imprimeFolha(); }
    void B_ImportarClick() { importaArquivo(); }
    void B_ExportarClick() { exportaArquivo(); }
    void B_ImportacoesClick() { mostraImportacoes(); }
    void Q_Item_BalancoAfterOpen(platform::Dataset &DataSet) { formataItens(DataSet); }
    void Q_Item_BalancoAfterInsert(platform::Dataset &DataSet) { preencheItemNovo(DataSet); }
    void Q_Item_BalancoAfterEdit(platform::Dataset &) { fechaMaterialDoItem(); }
    void Q_Item_BalancoBeforePost(platform::Dataset &DataSet) { verificaItem(DataSet); }
    void Q_Item_BalancoBeforeDelete(platform::Dataset &DataSet) { excluiLeiturasDoItem(DataSet); }

    // ---- header
    void pesquisaAlmoxarifado();
    // A warehouse that is not registered or not active is refused and cleared.
    void verificaAlmoxarifado();
    // A count date after today is asked for again.
    void confirmaDataPosterior();
    void colocaBalancoEmEdicao();
    // Controls for a situation: "Finalizado" locks the count, "Pendente" and "Iniciado" open
    // it; other codes change nothing. "&Finalizar" or "&Desfazer" follows it.
    void AjustaControlesSituacao(int situacao);
    void ajustaControlesPeloBalanco();
    // Situation after items were saved or deleted: "Iniciado" with items, "Pendente" without.
    void ajustaSituacaoPelosItens();
    // "&Finalizar" or "&Desfazer", with its hint, for the last situation shown.
    void mostraFinaliza();

    // ---- items
    void adicionaItem();
    void modificaItem();
    // An item made from barcode readings is asked for first: its readings go with it.
    void excluiItem();
    void formataItens(platform::Dataset &itens);
    void preencheItemNovo(platform::Dataset &item);
    void fechaMaterialDoItem();
    // The checks of VerificacaoItemBalanco; a refusal is shown and ends in a silent abort.
    void verificaItem(platform::Dataset &item);
    void excluiLeiturasDoItem(platform::Dataset &item);
    // The items read again as they are in the database.
    void reabreItens();
    // The items grid's columns, titles in the current language.
    static QList<platform::GridColumn> ColunasItens();

    // ---- review: the items in the grid, all or those with a difference, in the order of the
    // last title clicked (again: the other way round); read again on the same item
    void ordenaItens(const QString &campo);
    void mostraSoDiferencas(bool so);
    void releItens();
    QStringList sqlItens() const;
    // The totals under the grid: the saved count's shortages and surpluses per material
    // (MateriaisBalanco), read again with the items; shown in the current language.
    void recontaTotais();
    void mostraTotais();
    // Before an item is saved or deleted, its material's figures as the database holds them;
    // after, those figures again: the totals change by the difference, and every row of the
    // material shows the new ones.
    void guardaMaterial(const platform::Dataset &item);
    void atualizaMaterial();

    // ---- tool bar
    void contaPorCodigoDeBarras();
    void imprimeFolha();
    void importaArquivo();
    void exportaArquivo();
    // the imports of the count, and taking one back
    void mostraImportacoes();
    // The count and its items as the database holds them now, what this window had typed
    // dropped (after another user's change refused an action).
    void releContagem();
    // The count row, its commands and its items read again as the database holds them.
    void mostraContagemDoBanco();
    // Another user deleted the count this window shows (asked only outside a transaction).
    bool contagemFoiExcluida() const;
    // Another user deleted the count: the user is told so and the window closes, the count gone
    // from the list.
    [[noreturn]] void contagemExcluida();
    // A new count is saved first: items, readings and imported rows point to a saved count.
    void gravaContagemNova();

    // ---- finalising and undoing (the rules: FinalizacaoBalanco)
    void finalizaOuDesfaz();
    void finaliza();
    // Materials whose book stock moved after they were counted are named, and the user finalises
    // all the same or stops to count them again.
    void confirmaEstoquesMudados();
    void desfaz();
    // The rules' sequence (FinalizacaoBalanco::Executa) with this window's part: its save,
    // `sucesso` while the routine's transaction is open, the error after the rollback. Then
    // undoing zeroes the items' VALOR shown, finalising reads the items again.
    void executa(OperacaoBalanco operacao, const QString &sucesso);

    bool m_soDiferencas = false;
    QString m_ordem;                 // the items' column the grid is sorted by; empty: none
    bool m_ordemDecrescente = false;
    bool m_somaPendente = false;
    bool m_mantemTotais = false;   // the items read again in another order or filter
    bool m_recontaTudo = false;    // the save being made carries other cached changes
    TotaisDoBalanco m_totais;
    std::pair<double, std::optional<MaterialDoBalanco>> m_materialAntes;
    QDate m_dataConfirmada;          // a date after today the user confirmed
    bool m_podeFinalizar = true;     // the count is open: "&Finalizar" finalises, else it undoes
};

} // namespace korva
