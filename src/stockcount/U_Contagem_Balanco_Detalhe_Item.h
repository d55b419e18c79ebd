#pragma once
// Item entry: one count item, edited in place in the row its owner hands it (the record editor
// protocol: MainTable, the count detail window's item query). When the material is entered it
// shows the rules' proposal (PropostaItemBalanco.h): units, quantities (the book stock split
// over the material's packagings), the unit value (average cost) and the storage address. Of
// the count it asks only what ContagemDoItem.h offers.
// Tab from the unit value back to the material saves the item and starts the next one.

#include "stockcount/ContagemDoItem.h"
#include "stockcount/regras/ItemBalanco.h"

#include "framework/C_DetailGrid2.h"

#include "platform/dataset/Query.h"
#include "platform/widgets/DbEdit.h"
#include "platform/widgets/DbLabel.h"
#include "platform/widgets/SpeedButton.h"

#include <QLabel>

#include <array>

namespace korva {

// The material lookup's statement (plain lookup, parameter wordsearch): materials of type M by
// name, case-insensitive.
const QStringList &SqlPesquisaMaterial();

class TF_Contagem_Balanco_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // contagem: the count the items belong to (the count detail window, also the parent).
    TF_Contagem_Balanco_Detalhe_Item(ContagemDoItem &contagem, QWidget *parent);
    ~TF_Contagem_Balanco_Detalhe_Item() override;

    // ---- the item (pnlGeral), the row being edited
    platform::DbEdit *DBEdit1;                      // CODIGO_MATERIAL
    platform::SpeedButton *b_material;              // the material lookup (F3)
    platform::DbLabel *DBText6;                     // ENDERECO_ALMOXARIFADO
    // of each typed quantity (QuantidadesDoItem), in its order
    QLabel *lblQuantidade[NumeroDeQuantidades], *lblUnidade[NumeroDeQuantidades];
    platform::DbEdit *DBEdit2, *DBEdit3, *DBEdit5;  // QUANTIDADE_DIGITADA, 2 and 3
    platform::DbEdit *DBEdit11, *DBEdit4, *DBEdit6; // CODIGO_UNIDADE_MEDIDA, 2 and 3
    platform::DbLabel *DBText3;                     // DESCRICAO_UNIDADE_MEDIDA3
    QLabel *lblValorUnitario;                       // "Valor Unitário"
    platform::DbEdit *DBEdit7;                      // VALOR_UNITARIO

    void Retranslate() override;
    // Saves the item with the count's situation in one transaction. When the database refuses
    // it because another user finalised the count, the item is dropped, the window closes and
    // the count detail window shows the count as it now is.
    void Grava() override;
    // The material code and its lookup: open for a new item, closed for an existing one.
    void HabilitaMaterial(bool Enabled);

protected:
    void FormShow() override;
    bool FormKeyPress(QWidget *focused, QKeyEvent *key) override;

private:
    // ---- the item (pnlGeral)
    QWidget *pnlGeral;
    QLabel *lblMaterial, *lblEndereco, *lblEstoque;
    platform::DbLabel *DBText1;                     // NOME_MATERIAL
    platform::DbLabel *DBText4;                     // QUANTIDADE_ESTOQUE
    platform::DbLabel *DBText5;                     // UNIDADE_MEDIDA_MATERIAL
    platform::SpeedButton *b_unidade, *b_unidade2, *b_unidade3;   // the unit lookups (F3)
    platform::DbLabel *DBText8, *DBText2;           // DESCRICAO_UNIDADE_MEDIDA and 2

    // The controls of one typed quantity, in the order of QuantidadesDoItem.
    struct LinhaQuantidade {
        platform::DbEdit *quantidade, *unidade;
        platform::SpeedButton *lupa;
        platform::DbLabel *descricao;
    };
    std::array<LinhaQuantidade, NumeroDeQuantidades> m_linhas;

    // ---- handlers named after their components
    void DBEdit1Exit() { propoeMaterial(); }
    void DBEdit2Exit() { propoeValorUnitario(); }   // the typed quantities
    void QuantidadeExit(platform::DbEdit &quantidade) { recusaQuantidadeNegativa(quantidade); }
    void DBEdit7Exit() { gravaPeloTabDoValor(); }
    void UnidadeExit(int unidade) { descreveUnidade(unidade); }   // its ordinal
    void b_materialClick() { pesquisaMaterial(); }
    void b_unidadeClick(int unidade) { pesquisaUnidade(unidade); }

    // When the material is entered: it is refused where it must be counted by barcode; its
    // name, unit and book stock; for another material than before, the rules' proposal (units,
    // quantities, average cost, storage address), and a word when the count holds the material
    // already.
    void propoeMaterial();
    // Nothing counted: no unit value. Quantities changed in an item being modified: the
    // average cost again. A new item: the cost last proposed or typed.
    void propoeValorUnitario();
    // A typed quantity below zero is refused where it is typed; the focus stays on it.
    void recusaQuantidadeNegativa(platform::DbEdit &quantidade);
    // Tab or Enter past the unit value saves the item and starts the next one.
    void gravaPeloTabDoValor();
    void descreveUnidade(int unidade);
    void pesquisaMaterial();
    void pesquisaUnidade(int unidade);
    void HabilitaCampos(bool Enabled);

    platform::Field &item(const QString &field) const;
    const QuantidadeDoItem &quantidade(int ordinal) const { return QuantidadesDoItem[ordinal - 1]; }

    ContagemDoItem &m_contagem;
    double m_material = 0;      // the material the proposals were made for
    double m_custoMedio = 0;    // the unit value last proposed or typed
};

} // namespace korva
