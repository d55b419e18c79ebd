#pragma once
// A listing of what a grid shows: one report column per grid column, placed left to right
// 10 pixels apart with the grid's widths. When a column does not fit the portrait page the page
// turns to landscape once (the footer's date and page number move right with it); a column
// that does not fit the landscape page either is left out.

#include "U_Relatorio_Default.h"

namespace platform { class DbGrid; }

namespace korva {

class GridTableView;
class GridBandedTableView;

// Adds one column (a header label and a data text) by the placement rule; false when the
// column did not fit and was left out.
// The data text prints as the grid shows it (the field's display format; a date-time at
// midnight as a date); `mascara` formats its spreadsheet cells.
bool ColocaColuna(RelatorioPadrao &r, const QString &titulo, const QString &campo, double largura,
                  Qt::Alignment alinhamentoTitulo, Qt::Alignment alinhamentoDado, const QString &mascara = {});

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    void CriaRelatorio(platform::DbGrid *Grid);   // the grid's visible columns
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    void CriaRelatorio(GridTableView *cxGridTV);          // every column of the view
    void CriaRelatorio(GridBandedTableView *cxGridBDTV);  // the view's visible columns

private:
    void criaDeVisao(platform::DbGrid *view, bool soVisiveis);
};

// The browse windows print through these.
void RegistraListagens();

} // namespace korva
