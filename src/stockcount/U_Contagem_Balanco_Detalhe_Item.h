#pragma once
// Item entry: one count item, edited in place in the count detail window's item query. When the
// material is entered it proposes units (by ascending factor), quantities (the book stock split
// over the material's packagings), the unit value (average cost) and the storage address.
// Tab from the unit value back to the material saves the item and starts the next one.

#include "framework/C_DetailGrid2.h"

#include "platform/dataset/Query.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbLabel.h"
#include "platform/widgets/SpeedButton.h"

#include <QLabel>

namespace korva {

class TF_Contagem_Balanco_Detalhe;

// The book stock of a material split over its three packagings (products coded from the
// material code): whole first packagings, whole second ones in the rest, single units last.
struct EmbalagemProposta {
    bool encontrada = false;   // false: the material has no first packaging product
    double emb1 = 0, emb2 = 0, emb3 = 0;
    // the unit of each packaging the quantities were computed for (empty: no such packaging)
    QString unidade1, unidade2, unidade3;
};
EmbalagemProposta PropoeEmbalagens(double material, double almoxarifado, const QDate &data);
// Its statement; parameters MATERIAL, ALMOXARIFADO and DATA_BASE.
const QStringList &SqlPropostaEmbalagens();
// The material lookup's statement (plain lookup, parameter wordsearch): materials of type M by
// name, case-insensitive.
const QStringList &SqlPesquisaMaterial();

class TF_Contagem_Balanco_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Contagem_Balanco_Detalhe_Item(TF_Contagem_Balanco_Detalhe *detalhe);
    ~TF_Contagem_Balanco_Detalhe_Item() override;

    QWidget *pnlGeral;
    QLabel *lblMaterial, *lblEndereco, *lblEstoque, *lblValorUnitario;
    QLabel *lblQuantidade[3], *lblUnidade[3];   // of the 1st, 2nd and 3rd quantity
    platform::DbEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit5, *DBEdit7;
    platform::DbEdit *DBEdit11, *DBEdit4, *DBEdit6;
    platform::SpeedButton *b_material, *b_unidade, *b_unidade2, *b_unidade3;
    platform::DbLabel *DBText1, *DBText6, *DBText4, *DBText5, *DBText8, *DBText2, *DBText3;
    platform::Query *Q_ValorItem;

    double xMaterial = 0;
    double v_custo_medio = 0;

    void Retranslate() override;
    // Saves the item with the count's situation in one transaction. When the database refuses
    // it because another user finalised the count, the item is dropped, the window closes and
    // the count detail window shows the count as it now is.
    void Grava() override;

    void HabilitaCampos(bool Enabled);
    // The material code and its lookup: open for a new item, closed for an existing one.
    void HabilitaMaterial(bool Enabled);

    void DBEdit1Exit();
    void DBEdit2Exit();
    // A typed quantity below zero is refused where it is typed; the focus stays on it.
    void QuantidadeExit(platform::DbEdit &quantidade);
    void DBEdit7Exit();
    void UnidadeExit(int unidade);   // 1, 2 or 3
    void b_materialClick();
    void b_unidadeClick(int unidade);

protected:
    void FormShow() override;
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;

private:
    platform::Field &item(const QString &field) const;
    platform::Field &balanco(const QString &field) const;
    bool abreValorItem();
    // What the count already holds of the material on other rows (stock unit); invalid: none.
    QVariant quantidadeJaContada(double material) const;

    TF_Contagem_Balanco_Detalhe *m_detalhe;
};

} // namespace korva
