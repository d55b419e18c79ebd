#pragma once
// The count list: every stock count, newest first. Its cached query Q_Balanco is the one
// record source of the current count: the count detail window edits its current row, and the
// windows it opens read it.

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

    platform::DbGrid *DBGrid1;
    platform::DataSource *DS_Balanco;
    platform::Query *Q_Balanco;
    platform::UpdateSql *Upd_Balanco;
    TF_Contagem_Balanco_Detalhe *F_Contagem_Balanco_Detalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void DBGrid1DblClick();

    void Q_BalancoAfterInsert(platform::Dataset &DataSet);
    void Q_BalancoBeforePost(platform::Dataset &DataSet);

    // Situation descriptions, as the count view writes them (stored words, never translated).
    static QString DescricaoSituacao(int situacao);

    // The grid's columns, titles in the current language.
    static QList<platform::GridColumn> Colunas();
    void Retranslate() override;

protected:
    void FormCreate() override;
    void FormDestroy() override;

private:
    void releAposSincronizar();
    // Reads the list again and goes back to count `contagem` (by default the current one).
    void releNaMesmaContagem(QVariant contagem = {});
};

} // namespace korva
