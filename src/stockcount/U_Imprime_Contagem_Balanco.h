#pragma once
// The count sheet: one line per count item with book stock, counted quantity, difference, value
// and the three typed quantities, under a header with the count's date, warehouse and user, and
// the totals of value and items. Its bands and fields are its whole definition; the rows come
// from the count detail window's items, the header from the count list's current count.
// Captions are in the language current when the sheet is built; a caption that a translation
// makes longer grows and pushes what follows it along, so nothing is cut or overlaps.

#include "framework/U_Relatorio_Default.h"

namespace korva {

class TF_Imprime_Contagem_Balanco : public TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(korva::TF_Imprime_Contagem_Balanco)
public:
    // itens: the items printed; balanco: the count, read at its current row.
    TF_Imprime_Contagem_Balanco(platform::Dataset *itens, platform::Dataset *balanco);

    // The title of the sheet of count `numero` ("Contagem Balanço : 5"), in the current language.
    void setContagem(const QString &numero);
};

} // namespace korva
