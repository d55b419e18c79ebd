/*
 * Shows a modal lookup over the statement the caller has put into Query and returns one column of
 * the row picked. Open attaches the connection and runs the dialog; showing it leads through
 * FormShow to PreparaEAbre, which reads the rows, so the statement, its parameters, ResultField
 * and WordSearch must be set before Open. From then on a search changes only the parameter
 * "wordsearch", while a title click rewrites the statement itself. Both close and reopen Query;
 * Open closes it at the end and keeps an accepted row in m_results.
 */
#include "U_PesquisaGlobal.h"

#include "SearchSql.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/services/HourglassGuard.h"
#include "platform/widgets/Named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

namespace korva {

namespace {

// The title sort: " order by <quoted column>" and its direction, which the next click on the
// same column turns.
const QString SqlOrdemPorColuna = QStringLiteral(" order by %1%2");
// The trailing SQL comment marks a sort made by a title click. OrdenaPorColuna looks for the whole
// ascending text, so an order by the caller wrote without the mark does not count as a first
// click.
const QString SqlAscendente = QStringLiteral(" ASC /* ORDER ASC */");
const QString SqlDescendente = QStringLiteral(" DESC /* ORDER DESC */");

// A match-mode button: italic Times New Roman.
QRadioButton *ModeButton(const char *name, QWidget *panel)
{
    auto *button = platform::named<QRadioButton>(name, panel);
    QFont italic(QStringLiteral("Times New Roman"));
    italic.setItalic(true);
    button->setFont(italic);
    return button;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : SearchForm(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // The connection is attached at Open: the dialogs exist before the data module does.
    Query = platform::named<platform::Query>("Query", nullptr, this);
    DataSource1 = platform::named<platform::DataSource>("DataSource1", Query, this);

    Panel1 = platform::named<QWidget>("Panel1", this);
    Label1 = platform::named<QLabel>("Label1", Panel1);
    RadioButton1 = ModeButton("RadioButton1", Panel1);
    RadioButton2 = ModeButton("RadioButton2", Panel1);
    RadioButton3 = ModeButton("RadioButton3", Panel1);
    Word_Search = platform::named<QLineEdit>("Word_Search", Panel1);
    B_Pesquisa = new platform::SpeedButton(QStringLiteral("B_Pesquisa"), QString(), QString(), Panel1);
    RadioButton1->setChecked(true);
    // Room for what is typed, whatever room the mode captions take in the language: the window
    // grows instead.
    Word_Search->setMinimumWidth(120);
    B_Pesquisa->onClick([this] { B_PesquisaClick(); });
    auto *panel = new QHBoxLayout(Panel1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, RadioButton1, RadioButton2, RadioButton3})
        panel->addWidget(w);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(B_Pesquisa);
    Body()->addWidget(Panel1);

    DBGrid1 = NewResultGrid(Query, [this](const QString &field) { OrdenaPorColuna(field); });

    PopupMenu1 = NewMenu(DBGrid1, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddItem(PopupMenu1, QStringLiteral("Pesquisar1"), QString(), Qt::Key_F3, [this] { B_PesquisaClick(); });
    PopupMenu1->addSeparator();
    OK1 = AddItem(PopupMenu1, QStringLiteral("OK1"), QString(), Qt::Key_Return, [this] { B_OKClick(); });
    Cancela1 = AddItem(PopupMenu1, QStringLiteral("Cancela1"), QString(), Qt::Key_Escape, [this] { B_CancelaClick(); });
    // Enter is bound twice: in the grid's menu it accepts the row, in the panel's menu it runs the
    // search.
    PopupMenu2 = NewMenu(Panel1, QStringLiteral("PopupMenu2"));
    Pesquisar2 = AddItem(PopupMenu2, QStringLiteral("Pesquisar2"), QString(), Qt::Key_Return, [this] { PesquisaNaGrade(); });

    Center(426, 336);
    // Must come last: the captions were left empty above, and Retranslate writes to controls and
    // actions that have to exist by now.
    Retranslate();
}

void TF_PesquisaGlobal::Retranslate()
{
    SearchForm::Retranslate();
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Pesquisar2->setText(tr("&Localizar"));
}

QVariant TF_PesquisaGlobal::Open()
{
    Query->setDatabase(&Data_Base());
    // Stays null when the dialog is cancelled or accepted without a row.
    QVariant result;
    const int modal = exec();
    if (modal == QDialog::Accepted && Query->isActive() && !Query->isEmpty()) {
        // ResultField counts from 1 and field() from 0, so ResultField 2 reads field(1).
        result = Query->field(ResultField - 1).value();
        // The row is kept before Query closes, so GetResults still works after Open has returned.
        // A cancelled lookup leaves the row accepted before it.
        m_results.clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            m_results << Query->field(i).value();
    }
    Query->close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Until a row has been accepted the list is empty and every index throws. With three columns
    // kept, 1 to 3 are valid, 0 and 4 throw.
    if (index < 1 || index > m_results.size())
        throw platform::DatasetError(QStringLiteral("GetResults: coluna %1 fora de 1 a %2").arg(index).arg(m_results.size()));
    return m_results.at(index - 1);
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    SearchForm::showEvent(event);
    platform::HandlerGuard::run([this] { FormShow(); });
}

void TF_PesquisaGlobal::PreparaEAbre()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // Set only with WordSearch on, so a statement used without the panel needs no parameter
        // "wordsearch". The box has just been cleared, so in the contents mode the first read
        // searches "%%", which any non-null text matches.
        SetWordSearchParam();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::SetWordSearchParam()
{
    // a typed backslash is a backslash, not LIKE's escape character; % and _ stay wildcards
    const QString text = Word_Search->text().toUpper().trimmed().replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    QString value;
    // Typed " ana " has become "ANA" here: RadioButton2 gives "ANA%", RadioButton3 "%ANA",
    // otherwise "%ANA%". Only the typed text is put in upper case; the statement has to do the
    // same to its column.
    if (RadioButton2->isChecked())
        value = text + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        value = QLatin1Char('%') + text;
    else
        value = QLatin1Char('%') + text + QLatin1Char('%');
    Query->param(QStringLiteral("wordsearch")).setAsString(value);
}

void TF_PesquisaGlobal::Pesquisa()
{
    SetWordSearchParam();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::PesquisaNaGrade()
{
    Pesquisa();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::OrdenaPorColuna(const QString &fieldName)
{
    platform::HourglassGuard hourglass;
    const QStringList previous = Query->sql();
    // Parameter values by name: they must survive the new text whatever it does to the list.
    QList<platform::Param> saved;
    for (int i = 0; i < Query->params().count(); ++i)
        saved << Query->params().at(i);
    auto restoreParams = [&] {
        // A parameter the new text no longer has is skipped, and one that was not there before
        // keeps its fresh state.
        for (const platform::Param &p : saved)
            if (platform::Param *q = Query->params().find(p.name()))
                *q = p;
    };

    const QString text = previous.join(QLatin1Char('\n'));
    const QString quoted = QuotedName(fieldName);
    // First click on a column: its ascending text is not found, so ASC is used. Second click:
    // found, so DESC. Third: the text now holds DESC, so ASC again. Another column starts at ASC.
    const QString direction = text.contains(SqlOrdemPorColuna.arg(quoted, SqlAscendente)) ? SqlDescendente : SqlAscendente;
    Query->setSql({ReplaceOuterOrderBy(text, SqlOrdemPorColuna.arg(quoted, direction))});
    restoreParams();
    try {
        Query->close();
        Query->open();
    } catch (const std::exception &) {
        platform::dialogs::messageDlg(tr("Erro no filtro!"), platform::DialogKind::Error, platform::Ok);
        // The database refused the sorted statement: the former text and parameter values go back
        // and the rows are read again, so the grid is usable after the message. SilentAbort then
        // ends the click, the message having been shown already.
        Query->setSql(previous);
        restoreParams();
        Query->close();
        Query->open();
        throw platform::SilentAbort();
    }
}

} // namespace korva
