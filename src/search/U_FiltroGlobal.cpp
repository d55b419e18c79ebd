/*
 * Lets the user build a WHERE criterion and a sort for a browse query, tries them on the database
 * and hands back the resulting statement. Filtro loads the query's fields and parameters, then
 * shows the window or, in hidden mode, goes straight to the OK action. The operator buttons append
 * fragments to MemoWhere, whose text is the criterion and may also be edited by hand, while the
 * sort lives in ListFieldOrderSelect. TestaEAceita wraps SQL_MAINTABLE as a derived table, adds
 * both and runs a version that reads no rows; ResultCommand carries the real one back to Filtro.
 */
#include "U_FiltroGlobal.h"

#include "SearchSql.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"
#include "platform/widgets/Named.h"
#include "platform/widgets/TextInput.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace korva {

namespace {

// The browse statement (%1) as the derived table X; the condition and the sort follow it.
const QString SqlFiltro = QStringLiteral("SELECT * FROM ( %1) X");
// Clauses start with a blank because they are joined straight onto the text before them.
const QString SqlOnde = QStringLiteral(" where %1");
// The test statement reads no row: the database still checks the condition and the sort.
const QString SqlNenhumaLinha = QStringLiteral(" where 1 = 0");
// Relies on the condition before it standing in parentheses: AND binds tighter than OR, so a OR b
// and 1 = 0 would still read the rows where a holds.
const QString SqlENenhumaLinha = QStringLiteral(" and 1 = 0");
// After the ORDER BY marker.
const QString SqlOrdem = QStringLiteral(" order by %1");
// The criterion (%1) and the browse window's extra condition (%2), each in parentheses.
const QString SqlCriterioEExtra = QStringLiteral("(%1) AND (%2)");
const QString SqlEntreParenteses = QStringLiteral("(%1)");

// What the operator buttons append to the criterion.
const QString SqlComparacao = QStringLiteral(" %1 %2 %3");          // column, operator, value
const QString SqlLikeFiltro = QStringLiteral(" %1 like %2");        // column's text, pattern
const QString SqlPeriodo = QStringLiteral(" %1 BETWEEN %2 AND %3");  // column, first, last
// Blanks on both sides let this follow a fragment, which ends without a blank, and precede
// whatever comes next.
const QString SqlE = QStringLiteral(" AND ");
const QString SqlOu = QStringLiteral(" OR ");
const QString SqlAbreParentese = QStringLiteral(" ( ");
const QString SqlFechaParentese = QStringLiteral(" ) ");
// A date typed dd/mm/yyyy (%1), read the same whatever the server's DateStyle.
const QString SqlData = QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')");

} // namespace

// Quotes an item that is empty or holds a blank, a control character, a quote or a comma, so
// FromCommaText gets the same list back. The items Nome and Valor desc give Nome,"Valor desc"; the
// suffix " desc" therefore puts a descending entry in quotes, which AjustaOrdem counts on.
QString CommaText(const QStringList &items)
{
    QStringList out;
    for (const QString &item : items) {
        bool quote = item.isEmpty();
        for (QChar c : item)
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(','))
                quote = true;
        out << (quote ? QuotedName(item) : item);
    }
    return out.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString &text)
{
    // Commas and blanks separate unquoted items; a quoted item keeps its blanks.
    QStringList items;
    const int n = int(text.size());
    int i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= ' ')
            ++i;
    };
    skipBlanks();
    // Each pass takes one item and at most one comma. "a,,b" gives a, an empty item and b, while a
    // comma at the very end adds no item.
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                // Inside quotes a doubled quote stands for one quote character, and a single one
                // closes the item. If the closing quote is missing, the item takes the rest of the
                // text.
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > ' ' && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return items;
}

namespace {

// A name the database finds without quotes: unquoted names fold to lower case.
bool PlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

} // namespace

// Turns the comma text of the sort list into the column list of an ORDER BY: Nome,"Valor desc"
// becomes "Nome","Valor" desc. Empty text gives an empty result, which TestaEAceita reads as no
// sort.
QString AjustaOrdem(const QString &commaText)
{
    QString s = commaText;
    const QString desc = QStringLiteral(" desc\"");
    for (int p = s.indexOf(desc, 0, Qt::CaseInsensitive); p >= 0; p = s.indexOf(desc, 0, Qt::CaseInsensitive)) {
        // Moves the closing quote from behind the word to before it. In "Valor desc" the match is
        // at 6, so the quote at 11 goes and a new one stands at 6, giving "Valor" desc. The
        // rewritten entry no longer matches, so the loop moves on to the next one and ends.
        s.remove(p + 5, 1);
        s.insert(p, QLatin1Char('"'));
    }
    // Bare ascending names in mixed case would fold to lower case: those get quotes.
    QStringList entries;
    QString current;
    bool inQuotes = false;
    for (QChar c : s) {
        // A doubled quote inside a name flips the flag twice and leaves it as it was, so a comma
        // within a quoted name does not split the entry.
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        if (c == QLatin1Char(',') && !inQuotes) {
            entries << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last entry has no comma after it and is added here. The check on s keeps empty text from
    // giving one empty entry, which would be quoted below.
    if (!s.isEmpty())
        entries << current;
    for (QString &e : entries)
        if (!e.startsWith(QLatin1Char('"')) && !PlainName(e))
            e = QuotedName(e);
    return entries.join(QLatin1Char(','));
}

namespace {

// A caption in bold navy, as the framework's labels.
QLabel *Titulo(const char *name, QWidget *page)
{
    auto *label = platform::named<QLabel>(name, page);
    SetBoldNavy(label);
    return label;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent) : SearchForm(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    Query1 = platform::named<platform::Query>("Query1", nullptr, this);

    PageControl1 = platform::named<QTabWidget>("PageControl1", this);
    Body()->addWidget(PageControl1, 1);

    // Criterion page.
    TabSheet1 = platform::named<QWidget>("TabSheet1");
    PageControl1->addTab(TabSheet1, QString());
    Label1 = Titulo("Label1", TabSheet1);
    ListFieldWhere = platform::named<QListWidget>("ListFieldWhere", TabSheet1);
    // Keeps the names in alphabetical order, whatever order the query gives them.
    ListFieldWhere->setSortingEnabled(true);
    GroupBox1 = platform::named<QGroupBox>("GroupBox1", TabSheet1);
    SetBoldNavy(GroupBox1);
    auto *ops = new QGridLayout(GroupBox1);
    // Symbols are their own caption; the words and the hints come with the language.
    auto op = [&, at = 0](const char *name, const QString &symbol, std::function<void()> handler) mutable {
        auto *b = new platform::SpeedButton(QLatin1String(name), symbol, QString(), GroupBox1);
        b->onClick(std::move(handler));
        // The counter fills two columns row by row, so the order of the calls below decides where
        // a button stands: "=" at row 0, column 0, "<>" beside it, "<" on the next row.
        ops->addWidget(b, at / 2, at % 2);
        ++at;
        return b;
    };
    // The prompt's title is translated inside the handler, at the click, so it follows a language
    // change without help from Retranslate.
    SpeedButton3 = op("SpeedButton3", QStringLiteral("="), [this] { Append(Expressao(tr("Valor igual a"), QStringLiteral("="))); });
    SpeedButton6 = op("SpeedButton6", QStringLiteral("<>"), [this] { Append(Expressao(tr("Diferente de"), QStringLiteral("<>"))); });
    SpeedButton14 = op("SpeedButton14", QStringLiteral("<"), [this] { Append(Expressao(tr("Menor que"), QStringLiteral("<"))); });
    SpeedButton16 = op("SpeedButton16", QStringLiteral(">"), [this] { Append(Expressao(tr("Maior que"), QStringLiteral(">"))); });
    SpeedButton13 = op("SpeedButton13", QStringLiteral("<="), [this] { Append(Expressao(tr("Menor ou igual a"), QStringLiteral("<="))); });
    SpeedButton15 = op("SpeedButton15", QStringLiteral(">="), [this] { Append(Expressao(tr("Maior ou igual a"), QStringLiteral(">="))); });
    SpeedButton7 = op("SpeedButton7", QString(), [this] { Append(ExpressaoLike(1)); });
    SpeedButton11 = op("SpeedButton11", QString(), [this] { Append(ExpressaoLike(2)); });
    SpeedButton10 = op("SpeedButton10", QString(), [this] { Append(ExpressaoLike(3)); });
    SpeedButton12 = op("SpeedButton12", QString(), [this] { Periodo(); });
    SpeedButton9 = op("SpeedButton9", QString(), [this] { Append(SqlE); });
    SpeedButton8 = op("SpeedButton8", QString(), [this] { Append(SqlOu); });
    SpeedButton4 = op("SpeedButton4", QStringLiteral("("), [this] { Append(SqlAbreParentese); });
    SpeedButton5 = op("SpeedButton5", QStringLiteral(")"), [this] { Append(SqlFechaParentese); });
    Label2 = Titulo("Label2", TabSheet1);
    SpeedButton1 = new platform::SpeedButton(QStringLiteral("SpeedButton1"), QString(), QString(), TabSheet1);
    // MemoWhere is created a few lines further down; the handler reads the member when the button
    // is clicked, so this order is fine.
    SpeedButton1->onClick([this] { MemoWhere->clear(); });
    SpeedButton2 = new platform::SpeedButton(QStringLiteral("SpeedButton2"), QString(), QString(), TabSheet1);
    // Goes back to the criterion that Filtro found when it was last called, not to an empty one.
    SpeedButton2->onClick([this] { MemoWhere->setPlainText(m_criterioInicial); });
    MemoWhere = platform::named<QPlainTextEdit>("MemoWhere", TabSheet1);
    QFont memoFont = MemoWhere->font();
    memoFont.setPixelSize(13);
    MemoWhere->setFont(memoFont);
    QPalette memoPalette = MemoWhere->palette();
    memoPalette.setColor(QPalette::Text, QColor(0, 0, 0x80));
    MemoWhere->setPalette(memoPalette);
    auto *page1 = new QGridLayout(TabSheet1);
    page1->addWidget(Label1, 0, 0);
    page1->addWidget(ListFieldWhere, 1, 0);
    page1->addWidget(GroupBox1, 0, 1, 2, 1);
    auto *memoBar = new QHBoxLayout;
    memoBar->addWidget(Label2);
    memoBar->addStretch(1);
    memoBar->addWidget(SpeedButton1);
    memoBar->addWidget(SpeedButton2);
    page1->addLayout(memoBar, 2, 0, 1, 2);
    page1->addWidget(MemoWhere, 3, 0, 1, 2);

    // Sort page.
    TabSheet2 = platform::named<QWidget>("TabSheet2");
    PageControl1->addTab(TabSheet2, QString());
    Label3 = Titulo("Label3", TabSheet2);
    ListFieldOrder = platform::named<QListWidget>("ListFieldOrder", TabSheet2);
    ListFieldOrder->setSortingEnabled(true);
    B_adiciona = platform::named<QPushButton>("B_adiciona", TabSheet2);
    B_Remove = platform::named<QPushButton>("B_Remove", TabSheet2);
    ckDesc = platform::named<QCheckBox>("ckDesc", TabSheet2);
    Label4 = Titulo("Label4", TabSheet2);
    // Left unsorted, unlike the two lists of available fields: the order of its rows is the order
    // of the columns in the ORDER BY.
    ListFieldOrderSelect = platform::named<QListWidget>("ListFieldOrderSelect", TabSheet2);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(B_adiciona);
    middle->addWidget(B_Remove);
    middle->addWidget(ckDesc);
    middle->addStretch(1);
    auto *page2 = new QGridLayout(TabSheet2);
    page2->addWidget(Label3, 0, 0);
    page2->addWidget(ListFieldOrder, 1, 0);
    page2->addLayout(middle, 1, 1);
    page2->addWidget(Label4, 0, 2);
    page2->addWidget(ListFieldOrderSelect, 1, 2);
    connect(B_adiciona, &QPushButton::clicked, this, platform::HandlerGuard::wrap([this] { B_adicionaClick(); }));
    connect(B_Remove, &QPushButton::clicked, this, platform::HandlerGuard::wrap([this] { B_RemoveClick(); }));
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, platform::HandlerGuard::wrap([this] { B_adicionaClick(); }));
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            platform::HandlerGuard::wrap([this] { B_RemoveClick(); }));

    PageControl1->setCurrentIndex(0);
    Center(477, 348);
    // Comes last because it writes to the widgets made above. The call is made here since a
    // virtual call in the base constructor would not reach this class's override.
    Retranslate();
}

// Changes captions, hints and titles, not the lists: their items are the real column names that go
// into the SQL, so translating them would break the criterion and the sort. Buttons showing a
// symbol get a hint, those showing words get a text.
void TF_FiltroGlobal::Retranslate()
{
    SearchForm::Retranslate();
    setWindowTitle(tr("Filtro"));
    // The tab is looked up by its page, so the captions stay right if the tabs change places.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), tr("Critério de Seleção"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), tr("Classificação"));
    Label1->setText(tr("Campos disponíveis"));
    GroupBox1->setTitle(tr("Operadores"));
    SpeedButton3->setHint(tr("Igual"));
    SpeedButton6->setHint(tr("Diferente"));
    SpeedButton14->setHint(tr("Menor"));
    SpeedButton16->setHint(tr("Maior"));
    SpeedButton13->setHint(tr("Menor ou Igual"));
    SpeedButton15->setHint(tr("Maior ou Igual"));
    SpeedButton7->setText(tr("Iniciado por"));
    SpeedButton11->setText(tr("Contendo"));
    SpeedButton10->setText(tr("Finalizado por"));
    SpeedButton12->setText(tr("Período"));
    SpeedButton9->setText(tr("E"));
    SpeedButton8->setText(tr("OU"));
    SpeedButton4->setHint(tr("Abre Parênteses"));
    SpeedButton5->setHint(tr("Fecha Parênteses"));
    Label2->setText(tr("Critério"));
    SpeedButton1->setText(tr("&Limpar"));
    SpeedButton2->setText(tr("&Restaurar"));
    Label3->setText(tr("Campos disponíveis"));
    B_adiciona->setText(tr("&Adiciona >>"));
    B_Remove->setText(tr("<< &Remove"));
    ckDesc->setText(tr("Decrescente"));
    Label4->setText(tr("Classificar por"));
}

// Gives the sort in a form that SetOrderCommaText can load again, descending marks included.
QString TF_FiltroGlobal::OrderCommaText() const
{
    QStringList items;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        items << ListFieldOrderSelect->item(i)->text();
    return CommaText(items);
}

// Call it before Filtro, which reads this list to leave the chosen fields out of the available
// ones.
void TF_FiltroGlobal::SetOrderCommaText(const QString &text)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(FromCommaText(text));
}

// In a Qt list the current item may be unselected, so both are checked. An empty result means no
// field is chosen.
QString TF_FiltroGlobal::SelectedField() const
{
    const QListWidgetItem *item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// An empty fragment means that the prompt gave nothing to add, and the criterion stays untouched.
// Otherwise the fragment goes at the end, wherever the cursor stands; setPlainText replaces the
// whole text and so clears the memo's undo history.
void TF_FiltroGlobal::Append(const QString &fragment)
{
    if (!fragment.isEmpty())
        MemoWhere->setPlainText(MemoWhere->toPlainText() + fragment);
}

// Literals are quoted by the rules of the browse query's own connection. Data_Base() steps in
// before Filtro has set a query, or when that query has no database.
platform::Database &TF_FiltroGlobal::Banco() const
{
    return m_mainTable && m_mainTable->database() ? *m_mainTable->database() : Data_Base();
}

// Writes a typed value as SQL according to the selected field's type: a string becomes a quoted
// literal, a date a TO_DATE call, and other types return the text unchanged.
QString TF_FiltroGlobal::FormataValor(const QString &valor)
{
    const platform::Field *field = m_mainTable ? m_mainTable->findField(SelectedField()) : nullptr;
    const platform::FieldType type = field ? field->type() : platform::FieldType::Unknown;
    switch (type) {
    case platform::FieldType::String:
        return SqlLiteral(Banco(), valor);
    case platform::FieldType::Date:
    case platform::FieldType::DateTime: {
        const std::optional<QDate> d = platform::input::parseDate(valor);
        if (!d) {
            platform::dialogs::messageDlg(tr("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"),
                                          platform::DialogKind::Error, platform::Ok);
            // The user has already seen the message, so this exception just ends the action. It
            // leaves through Expressao or Periodo before they build their fragment, and nothing
            // reaches the criterion.
            throw platform::SilentAbort();
        }
        // The date is written out again from the parsed value, so the text inside the quotes has a
        // fixed form, such as TO_DATE('05/03/2024', 'DD-MM-YYYY'), however it was typed.
        return SqlData.arg(d->toString(QStringLiteral("dd/MM/yyyy")));
    }
    default:
        return valor;
    }
}

QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString valor = platform::dialogs::inputBox(titulo, QString(), QString());
    const QString field = SelectedField();
    if (field.isEmpty()) {
        platform::dialogs::messageDlg(tr("Selecione um campo disponível!"), platform::DialogKind::Error, platform::Ok);
        return {};
    }
    if (valor.isEmpty())
        return {};
    // With Nome selected, "=" and Ana typed, this gives "Nome" = 'Ana' with a blank in front. The
    // three parts go in with one arg() call; with chained calls a "%3" inside the column name
    // would be filled by the value.
    return SqlComparacao.arg(QuotedName(field), operador.trimmed(), FormataValor(valor));
}

// opcao chooses where the wildcard goes: 1 after the text, 2 on both sides, and another value
// before it. No Upper or Lower is applied, so the match depends on letter case. A missing field is
// reported by an exception and empty text by an empty fragment.
QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString field = SelectedField();
    if (field.isEmpty())
        throw std::runtime_error(tr("Nenhum campo foi selecionado !").toStdString());
    const QString titulo = opcao == 1 ? tr("Iniciado por") : opcao == 2 ? tr("Contendo") : tr("Finalizado por");
    const QString digitado = platform::dialogs::inputBox(titulo, QString(), QString()).trimmed();
    if (digitado.isEmpty())
        return {};
    // Escapes before the wildcards are added, so a typed backslash is matched as itself while a
    // typed % still works as a wildcard.
    const QString valor = TextoNoPadraoLike(digitado);
    const QString pattern = opcao == 1 ? valor + QLatin1Char('%')
                            : opcao == 2 ? QLatin1Char('%') + valor + QLatin1Char('%')
                                         : QLatin1Char('%') + valor;
    // A number or a date is matched by the text the user reads of it.
    const platform::Field *f = m_mainTable ? m_mainTable->findField(field) : nullptr;
    const ColumnKind kind = KindOf(f ? f->type() : platform::FieldType::String);
    // For a date field, "/2024" with option 3 gives pg_catalog.to_char("Data", 'DD/MM/YYYY') like
    // '%/2024', which finds the dates of that year.
    return SqlLikeFiltro.arg(TextOf(QuotedName(field), kind), SqlLiteral(Banco(), pattern));
}

void TF_FiltroGlobal::Periodo()
{
    const QString field = SelectedField();
    if (field.isEmpty()) {
        platform::dialogs::messageDlg(tr("Selecione um campo disponível!"), platform::DialogKind::Error, platform::Ok);
        return;
    }
    // The two prompts stand in separate statements because C++ does not fix the order in which a
    // call's arguments are evaluated; inside arg() the final value might be asked first. An
    // invalid first date throws before the second prompt opens.
    const QString inicial = FormataValor(platform::dialogs::inputBox(tr("Valor Inicial"), QString(), QString()));
    const QString valorFinal = FormataValor(platform::dialogs::inputBox(tr("Valor Final"), QString(), QString()));
    // BETWEEN includes both ends, so the first value must not be greater than the last for rows to
    // be found.
    Append(SqlPeriodo.arg(QuotedName(field), inicial, valorFinal));
}

void TF_FiltroGlobal::AdicionaNaOrdem()
{
    QListWidgetItem *item = ListFieldOrder->currentItem();
    if (!item || !item->isSelected())
        return;
    // The suffix " desc" is the sole record of the direction. AjustaOrdem, RemoveDaOrdem and
    // Filtro look for this exact spelling, so change it in all of them together.
    ListFieldOrderSelect->addItem(item->text() + (ckDesc->isChecked() ? QStringLiteral(" desc") : QString()));
    // takeItem hands the item over to the caller, so it must be deleted here. The text has been
    // copied by then.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
}

void TF_FiltroGlobal::RemoveDaOrdem()
{
    QListWidgetItem *item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected())
        return;
    QString name = item->text();
    // Takes off the five characters of " desc" so that the plain column name returns to the
    // available list, which sorts it into place. The direction is lost; adding the field again
    // takes it from ckDesc.
    if (name.endsWith(QLatin1String(" desc")))
        name.chop(5);
    ListFieldOrder->addItem(name);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
}

void TF_FiltroGlobal::TestaEAceita()
{
    const QString m = MemoWhere->toPlainText();
    const QString e = CONDICAO_EXTRA;
    QString c;
    // The parentheses keep an OR in the criterion from escaping the extra condition: "A" = 1 OR
    // "B" = 2 with "Ativo" = 'S' becomes ("A" = 1 OR "B" = 2) AND ("Ativo" = 'S'). Text made of
    // blanks counts as empty, since empty parentheses would be a syntax error.
    if (!m.trimmed().isEmpty() && !e.trimmed().isEmpty())
        c = SqlCriterioEExtra.arg(m, e);
    else if (!m.trimmed().isEmpty())
        c = SqlEntreParenteses.arg(m);
    else if (!e.trimmed().isEmpty())
        c = SqlEntreParenteses.arg(e);
    const QString order = AjustaOrdem(OrderCommaText().trimmed());
    const QString base = SqlFiltro.arg(SQL_MAINTABLE);
    // The marker is an SQL comment, so it also separates the text before it from the sort. With no
    // chosen columns both the marker and the clause are left out.
    const QString sort = order.isEmpty() ? QString() : OrderMarker + SqlOrdem.arg(order);
    const QString cond = c.trimmed();
    // The two statements must differ by nothing but the false condition, or the test would not
    // vouch for what is returned. ResultCommand is set before the test, so after a failure it
    // already holds the refused statement.
    m_test = base + (cond.isEmpty() ? SqlNenhumaLinha : SqlOnde.arg(cond) + SqlENenhumaLinha) + sort;
    ResultCommand = base + (cond.isEmpty() ? QString() : SqlOnde.arg(cond)) + sort;

    try {
        Query1->setDatabase(&Data_Base());
        Query1->close();
        Query1->setSql({m_test});
        for (const ParametroFiltro &p : ParametersValues) {
            // The browse query's values are bound by name once the test text is set. A parameter
            // that this text does not use is skipped.
            if (platform::Param *q = Query1->params().find(p.nome)) {
                q->setValue(p.valor);
                q->setDataType(p.tipo);
            }
        }
        Query1->open();
        Query1->close();
    } catch (const std::exception &error) {
        // A database error gives its own message; other exceptions give what(), read as UTF-8.
        const auto *db = dynamic_cast<const platform::DbError *>(&error);
        const QString message = db ? db->message() : QString::fromUtf8(error.what());
        platform::dialogs::messageDlg(tr("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r%1")
                                          .arg(message),
                                      platform::DialogKind::Error, platform::Ok);
        // Leaves before done(), so a window that is being shown stays open with the criterion in
        // place to be corrected.
        throw platform::SilentAbort();
    }
    done(QDialog::Accepted);
}

QString TF_FiltroGlobal::Filtro(platform::Query &MainTable, bool Oculto)
{
    // The pointer is kept after the call, and the operator buttons read field types and the
    // connection through it, so MainTable must live as long as the dialog is used.
    m_mainTable = &MainTable;
    ParametersValues.clear();
    ParametersCount = m_mainTable->params().count();
    for (int i = 0; i < ParametersCount; ++i) {
        const platform::Param &p = m_mainTable->params().at(i);
        // Value, name and type are copied so that the test can run a statement with the same
        // parameters without touching the browse query.
        ParametersValues << ParametroFiltro{p.value(), p.name(), p.dataType()};
    }
    const QStringList fields = m_mainTable->fieldNames();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(fields);
    // The chosen sort survives from SetOrderCommaText or an earlier call. A field is left out of
    // the available list under either form: with "Valor desc" chosen, Valor is not offered again.
    QStringList chosen;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        chosen << ListFieldOrderSelect->item(i)->text();
    ListFieldOrder->clear();
    for (const QString &f : fields)
        if (!chosen.contains(f) && !chosen.contains(f + QStringLiteral(" desc")))
            ListFieldOrder->addItem(f);
    // Taken before the window opens, so that "&Restaurar" brings back the criterion a caller or an
    // earlier call left in the memo.
    m_criterioInicial = MemoWhere->toPlainText();
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    // Cancelling returns the browse query's current statement, so the caller can use the result
    // without asking how the dialog ended.
    return exec() == QDialog::Accepted ? ResultCommand : m_mainTable->sqlText();
}

} // namespace korva
