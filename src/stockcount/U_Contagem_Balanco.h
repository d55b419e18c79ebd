#pragma once
// The count list: every stock count, newest first. Its cached query Q_Balanco is the one
// record source of the current count: the count detail window edits its current row, and the
// windows it opens read it.
//
// Controls and queries keep their component names (the objectNames too); a handler named after
// its component only calls the method named for what it does.

#include "framework/C_EntryGrid2.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/widgets/DbGrid.h"

namespace korva {

class TF_Contagem_Balanco_Detalhe;

class TF_Contagem_Balanco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Contagem_Balanco(QWidget *parent = nullptr);
    ~TF_Contagem_Balanco() override;

    platform::DbGrid *DBGrid1;            // Q_Balanco: KORVA_MAT.V_BALANCO, newest first
    platform::DataSource *DS_Balanco;     // the count detail window's record
    platform::Query *Q_Balanco;           // cached; Upd_Balanco writes KORVA_MAT.BALANCO
    TF_Contagem_Balanco_Detalhe *F_Contagem_Balanco_Detalhe = nullptr;

    // The browse window's commands, handed to the count detail window.
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void Retranslate() override;

protected:
    void FormCreate() override;
    void FormDestroy() override;

private:
    platform::UpdateSql *Upd_Balanco;

    // ---- handlers named after their components
    void DBGrid1DblClick() { B_Altera->click(); }
    void Q_BalancoAfterInsert(platform::Dataset &DataSet) { preencheContagemNova(DataSet); }
    void Q_BalancoBeforePost(platform::Dataset &DataSet) { descreveAtualizaEstoque(DataSet); }
    void Q_BalancoBeforeDelete(platform::Dataset &DataSet) { excluiConteudoDaContagem(DataSet); }

    // A new count: keys from the sequences, "Pendente", today, the session's user, stock updated.
    void preencheContagemNova(platform::Dataset &balanco);
    // "Sim" or "Não" of the column "Estoque", in the user's language, follows ATUALIZA_ESTOQUE.
    void descreveAtualizaEstoque(platform::Dataset &balanco);
    // "&Exclui": a count with items or readings is deleted with them after one question that
    // names how many; any other count as every record is.
    void excluiContagem();
    // Before the count row is deleted, in the delete's transaction: its readings and items, when
    // the user agreed to delete them with it.
    void excluiConteudoDaContagem(platform::Dataset &balanco);
    bool m_excluiConteudo = false;
    // The grid's columns, titles in the current language.
    static QList<platform::GridColumn> Colunas();
    void releAposSincronizar();
    // Reads the list again and goes back to count `contagem` (by default the current one).
    void releNaMesmaContagem(QVariant contagem = {});
};

} // namespace korva
