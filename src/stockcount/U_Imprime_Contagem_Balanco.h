#pragma once
// The count sheet, in two forms:
// - full: one line per count item with book stock, counted quantity, signed difference (counted
//   minus book stock), value and the three typed quantities; a material counted on several
//   lines (typed and read by barcode, or in two places) shows its book stock and its net
//   difference once, on a total line after its lines, so the differences add up to what
//   finalising posts; then the totals of value, items, shortages and surpluses;
// - blind: for the counters, one line per material with its unit and a blank column to write
//   the quantity counted; no book stock, difference or value.
// Both list the items by storage address (a line opens each address), then material code, so
// counters walk the aisles in order; the header shows the count's date, warehouse, user and
// situation; the last page has signature and date lines for counter, checker and supervisor;
// the footer numbers the pages "n de m".
//
// The lines come from the count's stored items, read when the sheet is laid out; the header
// from the count list's current count. Captions are in the language current when the sheet is
// built; a caption that a translation makes longer pushes what follows it along.

#include "framework/U_Relatorio_Default.h"

#include <memory>

namespace platform { class Query; }

namespace korva {

class TF_Imprime_Contagem_Balanco : public TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(korva::TF_Imprime_Contagem_Balanco)
public:
    enum class Folha { Completa, Cega };

    // itens: the count detail window's items (the sheet prints the stored items of the same
    // count, which must hold no unsaved change); balanco: the count, read at its current row.
    TF_Imprime_Contagem_Balanco(platform::Dataset *itens, platform::Dataset *balanco);
    ~TF_Imprime_Contagem_Balanco() override;

    // The title of the sheet of count `numero` ("Contagem Balanço : 5"), in the current language.
    void setContagem(const QString &numero);
    Folha folha() const { return m_folha; }
    void setFolha(Folha folha);

    // For a count not yet finalised, asks whether the counters' blind sheet is wanted; then
    // shows the preview of the sheet chosen. Nothing when the question is cancelled, or when
    // the detail window holds items not yet saved (the user is told).
    void Visualiza(QWidget *parent = nullptr) override;

    // Reads the lines of the sheet now (laying out reads them when they were not read yet).
    void LeItens();

protected:
    void BeforePrint() override;

private:
    void montaCabecalho();
    void montaCompleta();
    void montaCega();
    void montaAssinaturas(double topo);
    bool finalizada() const;

    platform::Dataset *m_itensJanela;
    platform::Dataset *m_balanco;
    Folha m_folha = Folha::Completa;
    QString m_numero;
    std::unique_ptr<platform::Query> m_itens;
};

} // namespace korva
