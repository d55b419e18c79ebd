/*
 * Builds the SQL text behind the searches: quoted names and literals, LIKE and comparison
 * predicates, and the WHERE and ORDER BY lines put into a statement held as a list of lines. A
 * search goes from the column's field type through KindOf to SearchWhereLine, which picks the
 * column expression and leaves the right-hand side to Predicado. The finished line is then placed
 * by ReplaceWhereLine or ReplaceOrderLine, which find their place by the marker lines. The
 * functions keep no state, and the database is used here for its quoting rules, not to run
 * anything.
 */
#include "SearchSql.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLexer.h"
#include "platform/widgets/TextInput.h"

#include <QLocale>
#include <QTime>

namespace korva {

namespace {

const QString SqlOrderBy = QStringLiteral("ORDER BY %1");

// What a LIKE test reads of a column (%1, quoted) that is not text: the text the grid shows.
const QString SqlTextoNumero = QStringLiteral(R"(pg_catalog.replace(CAST(%1 AS text), '.', ','))");
// The pg_catalog prefix names the built-in function whatever the connection's search_path holds.
// The pattern is fixed too, so 5 March 2024 reads 05/03/2024 under any DateStyle.
const QString SqlTextoData = QStringLiteral(R"(pg_catalog.to_char(%1, 'DD/MM/YYYY'))");
// A midnight value shows as a plain date.
const QString SqlTextoDataHora =
    QStringLiteral(R"(pg_catalog.replace(pg_catalog.to_char(%1, 'DD/MM/YYYY HH24:MI:SS'), ' 00:00:00', ''))");
const QString SqlTextoOutro = QStringLiteral(R"(CAST(%1 AS text))");

// The predicate of a LIKE test, %1 the pattern's literal.
const QString SqlLike = QStringLiteral("LIKE %1");
// The search's WHERE line: %1 the column expression, %2 the predicate.
const QString SqlWhereBusca = QStringLiteral("WHERE %1 %2");
const QString SqlMaiusculas = QStringLiteral("Upper(%1)");
const QString SqlMinusculas = QStringLiteral("Lower(%1)");

} // namespace

// Works on its own copy of the list, so the caller's template can be used again. The line must be
// exactly "%1", with no blanks around it; a list without such a line comes back unchanged. The
// line is replaced whole rather than through arg(), so percent signs in the statement, as in LIKE
// '%1', stay as they are.
QStringList AroundStatement(QStringList lines, const QString &statement)
{
    for (QString &line : lines)
        if (line == QLatin1String("%1"))
            line = statement;
    return lines;
}

QString OrderByLine(const QString &column)
{
    return SqlOrderBy.arg(QuotedName(column));
}

QString SqlLiteral(platform::Database &db, const QString &text)
{
    return db.quoteString(text);
}

// The copy is needed because replace() changes its string in place. A column a"b becomes "a""b".
// The quotes also keep the name's letter case, which the database would otherwise fold to lower
// case.
QString QuotedName(const QString &name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// An Unknown type counts as text, so it is compared without a cast. Types not listed here become
// Other: a LIKE test casts them to text, and a comparison sends the value as typed.
ColumnKind KindOf(platform::FieldType type)
{
    switch (type) {
    case platform::FieldType::String:
    case platform::FieldType::Unknown:
        return ColumnKind::Text;
    case platform::FieldType::Integer:
    case platform::FieldType::Float:
        return ColumnKind::Number;
    case platform::FieldType::Date:
        return ColumnKind::Date;
    case platform::FieldType::DateTime:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Other;
    }
}

// A number 1234.5 is read as 1234,5 and a date-time at midnight as 05/03/2024, so a pattern typed
// from the grid matches. The switch has no default, so a compiler can point out a kind added
// later; Other leaves the switch for the plain cast below.
QString TextOf(const QString &quotedColumn, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
        return quotedColumn;
    case ColumnKind::Number:
        return SqlTextoNumero.arg(quotedColumn);
    case ColumnKind::Date:
        return SqlTextoData.arg(quotedColumn);
    case ColumnKind::DateTime:
        return SqlTextoDataHora.arg(quotedColumn);
    case ColumnKind::Other:
        break;
    }
    return SqlTextoOutro.arg(quotedColumn);
}

bool IsLikeOperator(const QString &operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
           || operador == QLatin1String("Finalizado");
}

QString TextoNoPadraoLike(const QString &texto)
{
    return QString(texto).replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

// The value is trimmed first: " silva " under "Contendo" gives LIKE '%silva%', and an empty value
// gives '%%', which matches whatever is not null. An operator other than the three LIKE words goes
// into the statement as it stands, so callers must pass one from their own list and not typed
// text.
QString Predicado(platform::Database &db, const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    if (IsLikeOperator(operador)) {
        // There are two layers of escaping, and their order matters: first the backslash is
        // doubled for LIKE, then SqlLiteral quotes the finished pattern for the connection. The
        // wildcards are added in between, so they stay wildcards.
        const QString p = TextoNoPadraoLike(v);
        if (operador == QLatin1String("Contendo"))
            return SqlLike.arg(SqlLiteral(db, QLatin1Char('%') + p + QLatin1Char('%')));
        if (operador == QLatin1String("Iniciado"))
            return SqlLike.arg(SqlLiteral(db, p + QLatin1Char('%')));
        return SqlLike.arg(SqlLiteral(db, QLatin1Char('%') + p));
    }
    return operador + QLatin1Char(' ') + SqlLiteral(db, v);
}

namespace {

// A value typed for a number or a date, written as the database reads it whatever its
// DateStyle; text that is no such value stays as typed.
QString ValueFor(ColumnKind kind, const QString &text)
{
    const QString t = text.trimmed();
    switch (kind) {
    case ColumnKind::Number:
        if (const auto d = platform::pgtype::parseNumber(t))
            return QString::number(*d, 'g', QLocale::FloatingPointShortest);
        break;
    case ColumnKind::Date:
        if (const auto d = platform::input::parseDate(t))
            return d->toString(Qt::ISODate);
        break;
    case ColumnKind::DateTime: {
        // The date is what stands before the first blank and the clock is the rest. "05/03/2024
        // 14:30" fails H:mm:ss, passes H:mm and becomes 2024-03-05 14:30:00. With no clock the
        // time stays at midnight; with an unreadable one the whole text goes as typed.
        const auto d = platform::input::parseDate(t.section(QLatin1Char(' '), 0, 0));
        const QString clock = t.section(QLatin1Char(' '), 1).trimmed();
        QTime time(0, 0);
        if (!clock.isEmpty()) {
            time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(clock, QStringLiteral("H:mm"));
        }
        if (d && time.isValid())
            return d->toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
        break;
    }
    case ColumnKind::Text:
    case ColumnKind::Other:
        break;
    }
    return t;
}

} // namespace

QString SearchWhereLine(platform::Database &db, const QString &column, ColumnKind kind, const QString &operador,
                        const QString &text, LetterCase mode)
{
    const QString quoted = QuotedName(column);
    // The column stays bare here, so the database reads the literal in the column's own type and 9
    // sorts below 10. Casting the column to text would compare digit by digit instead.
    if (kind != ColumnKind::Text && !IsLikeOperator(operador))
        return SqlWhereBusca.arg(quoted, Predicado(db, operador, ValueFor(kind, text)));
    const QString subject = TextOf(quoted, kind);
    QString expression, value;
    switch (mode) {
    case LetterCase::Upper:
        expression = SqlMaiusculas.arg(subject);
        value = text.toUpper();
        break;
    case LetterCase::Lower:
        expression = SqlMinusculas.arg(subject);
        value = text.toLower();
        break;
    case LetterCase::AsTyped:
        expression = subject;
        value = text;
        break;
    }
    // Both parts go in with one arg() call, so a "%2" typed in the search text is not taken for a
    // placeholder. Under Upper, "silva" with "Contendo" on Nome gives WHERE Upper("Nome") LIKE
    // '%SILVA%'.
    return SqlWhereBusca.arg(expression, Predicado(db, operador, value));
}

QString SearchWhereLine(platform::Query &query, const QString &column, const QString &operador, const QString &text,
                        LetterCase mode)
{
    // A column the query does not have is treated as text rather than refused here. A query
    // without a database is an error, because the literal could not be quoted.
    const platform::Field *field = query.findField(column);
    platform::Database *db = query.database();
    if (!db)
        throw platform::DatasetError(QStringLiteral("SearchWhereLine: query without a database"));
    return SearchWhereLine(*db, column, KindOf(field ? field->type() : platform::FieldType::String), operador, text,
                           mode);
}

namespace {

// Searches from the end, so the last marker wins, and gives -1 when there is none. The whole line
// must match apart from outer blanks, so a statement that AroundStatement keeps as one line is not
// mistaken for a marker even when it contains one.
int lastMarkerLine(const QStringList &lines, const QString &marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].trimmed() == marker)
            return i;
    return -1;
}

} // namespace

void ReplaceWhereLine(QStringList &lines, const QString &whereLine)
{
    int where = lastMarkerLine(lines, WhereMarker);
    const int order = lastMarkerLine(lines, OrderMarker);
    if (where < 0)
        where = order < 0 ? int(lines.size()) : order;
    else
        lines.remove(where, (order > where ? order : int(lines.size())) - where);
    lines.insert(where, WhereMarker);
    lines.insert(where + 1, whereLine);
}

void ReplaceOrderLine(QStringList &lines, const QString &orderLine)
{
    const int order = lastMarkerLine(lines, OrderMarker);
    if (order >= 0)
        lines.resize(order);
    lines << OrderMarker << orderLine;
}

QString ReplaceOuterOrderBy(const QString &statement, const QString &orderClause)
{
    // The last top-level "order by": the words "order" and "by" with only blanks or comments
    // between them.
    int orderAt = -1, pendingOrder = -1;
    platform::sql::lex(statement, [&](const platform::sql::Piece &p) {
        using platform::sql::Piece;
        if (p.kind == Piece::Space || p.kind == Piece::Comment)
            return;
        const bool word = p.kind == Piece::Word && p.depth == 0;
        if (word && pendingOrder >= 0 && p.text(statement).compare(QLatin1String("by"), Qt::CaseInsensitive) == 0)
            orderAt = pendingOrder;
        pendingOrder = word && p.text(statement).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0 ? p.start : -1;
    });
    // The cut runs from the found clause to the end of the statement. Without an outer ORDER BY
    // the whole statement is kept and the new clause is added.
    QString head = orderAt < 0 ? statement : statement.left(orderAt);
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    // On a line of its own: a trailing "--" comment in the caller's text cannot swallow it.
    return head + QLatin1Char('\n') + orderClause;
}

} // namespace korva
