/*
 * Turns the columns of a grid into a report. CriaRelatorio takes the grid's dataset, walks the
 * columns in order and hands them to ColocaColuna, which appends a header label and a data element
 * to the report's bands. The placement state lives in those bands, since the next left edge is
 * computed from the labels already there. The constructors size the bands first, because element
 * heights derive from them. RegistraListagens installs one function per kind of grid, which builds
 * a report on the stack, titles it and previews it over the grid's window.
 */
#include "U_Listagem.h"

#include "GridViews.h"
#include "Listagens.h"

#include "platform/dataset/Dataset.h"
#include "platform/widgets/DbGrid.h"

#include <QHeaderView>

namespace korva {

using namespace platform::report;

bool ColocaColuna(RelatorioPadrao &r, const QString &titulo, const QString &campo, double largura,
                  Qt::Alignment alinhamentoTitulo, Qt::Alignment alinhamentoDado, const QString &mascara)
{
    ReportBand &cabecalho = r.Relatorio.band(BandKind::ColumnHeader);
    ReportBand &detalhe = r.Relatorio.band(BandKind::Detail);
    // The next column starts 10 pixels after the rightmost header label, or at 1 when there is
    // none: a first column 100 wide spans 1 to 101, so the second starts at 111.
    double esquerda = 1;
    for (const ReportElement &e : std::as_const(cabecalho.elements))
        esquerda = qMax(esquerda, e.rect.right() + 10);

    QFont negrito = QFont("Arial", 8);
    negrito.setBold(true);
    ReportElement rotulo = ReportElement::label(titulo, QRectF(esquerda, 2, largura, cabecalho.height - 4),
                                                alinhamentoTitulo | Qt::AlignVCenter, negrito);
    rotulo.transparent = true;
    ReportElement dado = ReportElement::data(campo, QRectF(esquerda, 1, largura, detalhe.height - 2),
                                             alinhamentoDado | Qt::AlignVCenter, mascara, QFont("Arial", 9));
    dado.sourceDisplay = true;   // the text the grid shows; the mask formats the spreadsheet
    // Captures by reference, so the second call below measures against the page as it is after
    // turning to landscape.
    auto cabe = [&] { return dado.rect.right() <= r.Relatorio.page.bandWidthPx(); };
    // With the last label ending at 600, a column 120 wide would run from 610 to 730, past the 718
    // of A4 portrait, and turns the page. The orientation test keeps a later column from shifting
    // the footer a second time.
    if (!cabe() && r.Relatorio.page.orientation == QPageLayout::Portrait) {
        r.Relatorio.page.orientation = QPageLayout::Landscape;
        for (const char *nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            r.elemento(nome).rect.translate(RelatorioPadrao::DeslocamentoRodape, 0);
        // the frame's rules and title follow the page width
        const double largura = r.Relatorio.page.bandWidthPx();
        for (BandKind banda : {BandKind::PageHeader, BandKind::PageFooter})
            for (ReportElement &e : r.Relatorio.band(banda).elements)
                if (e.kind == ElementKind::Rule)
                    e.rect.setWidth(largura);
        r.elemento("QRLabel1").rect.moveRight(largura);
    }
    // Nothing has been added to the bands yet, so a rejected column leaves no gap and a later,
    // narrower one may still take its place. The page stays landscape all the same.
    if (!cabe())
        return false;
    cabecalho.add(rotulo);
    detalhe.add(dado);
    return true;
}

namespace {

int larguraDe(const platform::DbGrid *grid, int coluna, const platform::GridColumn &c)
{
    // Qt reports width 0 for a hidden column, so the configured width is used instead, then the
    // default.
    if (!grid->isColumnHidden(coluna) && grid->columnWidth(coluna) > 0)
        return grid->columnWidth(coluna);
    return c.width > 0 ? c.width : platform::DbGrid::DefaultColumnWidth;
}

QString mascaraDe(const platform::Dataset *ds, const QString &campo)
{
    const platform::Field *f = ds ? ds->findField(campo) : nullptr;
    return f ? f->displayFormat() : QString();
}

QString tituloDe(const platform::DbGrid *grid, int coluna, const platform::GridColumn &c)
{
    // The model's header text comes first; the column's own title, then its field name, serve when
    // there is no valid header value.
    const QVariant t = grid->model() ? grid->model()->headerData(coluna, Qt::Horizontal, Qt::DisplayRole) : QVariant();
    return t.isValid() ? t.toString() : (c.title.isEmpty() ? c.field : c.title);
}

// As the grid shows a column without an alignment of its own: numbers and dates right.
Qt::Alignment alinhamentoDaGrade(const platform::Dataset *ds, const QString &campo)
{
    const platform::Field *f = ds ? ds->findField(campo) : nullptr;
    if (!f)
        return Qt::AlignLeft;
    switch (f->type()) {
    case platform::FieldType::Integer:
    case platform::FieldType::Float:
    case platform::FieldType::Date:
    case platform::FieldType::DateTime:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The alignment the listing of a component-platform view gives a column, by the field's type.
Qt::Alignment alinhamentoDoTipo(const platform::Dataset *ds, const QString &campo)
{
    const platform::Field *f = ds ? ds->findField(campo) : nullptr;
    if (!f)
        return Qt::AlignLeft;
    // Differs from alinhamentoDaGrade in two types: here String goes right and Date goes left.
    switch (f->type()) {
    case platform::FieldType::String:
    case platform::FieldType::Integer:
    case platform::FieldType::Float:
    case platform::FieldType::DateTime:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TF_Listagem::TF_Listagem()
{
    Relatorio.band(BandKind::ColumnHeader).height = 18;
    Relatorio.band(BandKind::ColumnHeader).background = QColor(192, 192, 192);
    Relatorio.band(BandKind::Detail).height = 14;
    Relatorio.band(BandKind::Detail).background = Qt::white;
    elemento("QRShape1").enabled = false;
    elemento("QRShape2").enabled = false;
    // The header shrinks from 56 to 49 and the logo from 47 to 41 to stay inside it. QRShape1,
    // disabled above, sits at 54 and would fall below the band.
    Relatorio.band(BandKind::PageHeader).height = 49;
    elemento("QRImage1").rect.setHeight(41);
}

void TF_Listagem::CriaRelatorio(platform::DbGrid *Grid)
{
    DataSet = Grid ? Grid->dataset() : nullptr;
    if (!DataSet)
        return;
    const QList<platform::GridColumn> colunas = Grid->columns();
    const Qt::Alignment titulo = Grid->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < colunas.size(); ++i) {
        const platform::GridColumn &c = colunas[i];
        if (!c.visible || Grid->isColumnHidden(i))
            continue;
        Qt::Alignment dado = c.alignment & Qt::AlignHorizontal_Mask;
        if (!dado)
            dado = alinhamentoDaGrade(DataSet, c.field);
        // The result is ignored: a column that does not fit is skipped and the following ones are
        // still tried.
        ColocaColuna(*this, tituloDe(Grid, i, c), c.field, larguraDe(Grid, i, c), titulo ? titulo : Qt::AlignLeft, dado,
                     mascaraDe(DataSet, c.field));
    }
}

TF_Listagem5::TF_Listagem5()
{
    Relatorio.band(BandKind::ColumnHeader).height = 20;
    Relatorio.band(BandKind::ColumnHeader).background = QColor(192, 192, 192);
    Relatorio.band(BandKind::Detail).height = 17;
    Relatorio.band(BandKind::Detail).background = Qt::white;
    elemento("QRShape2").enabled = false;
    elemento("ShapeRodape").enabled = false;
    Relatorio.band(BandKind::PageHeader).height = 66;
    elemento("QRImage1").rect.setHeight(61);
    // The title is 24 high, so from 40 it ends at 64, inside the 66 pixel header.
    elemento("QRLabel1").rect.moveTop(40);
}

void TF_Listagem5::CriaRelatorio(GridTableView *cxGridTV) { criaDeVisao(cxGridTV, false); }

void TF_Listagem5::CriaRelatorio(GridBandedTableView *cxGridBDTV) { criaDeVisao(cxGridBDTV, true); }

void TF_Listagem5::criaDeVisao(platform::DbGrid *view, bool soVisiveis)
{
    DataSet = view ? view->dataset() : nullptr;
    if (!DataSet)
        return;
    const QList<platform::GridColumn> colunas = view->columns();
    for (int i = 0; i < colunas.size(); ++i) {
        const platform::GridColumn &c = colunas[i];
        // For the table view soVisiveis is false, so hidden columns print too, with the width
        // larguraDe finds for them.
        if (soVisiveis && (!c.visible || view->isColumnHidden(i)))
            continue;
        const Qt::Alignment a = alinhamentoDoTipo(DataSet, c.field);
        ColocaColuna(*this, tituloDe(view, i, c), c.field, larguraDe(view, i, c), a, a, mascaraDe(DataSet, c.field));
    }
}

void RegistraListagens()
{
    Listagens l;
    l.dataGrid = [](platform::DbGrid &grid, const QString &titulo) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(&grid);
        listagem.setTitulo(titulo);
        // Visualiza returns after the preview closes, so the local report lives as long as it is
        // needed.
        listagem.Visualiza(grid.window());
    };
    l.tableView = [](GridTableView &view, const QString &titulo) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(&view);
        listagem.setTitulo(titulo);
        listagem.Visualiza(view.window());
    };
    l.bandedView = [](GridBandedTableView &view, const QString &titulo) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(&view);
        listagem.setTitulo(titulo);
        listagem.Visualiza(view.window());
    };
    SetListagens(std::move(l));
}

} // namespace korva
