#include "SearchSql.h"

namespace korva {

QString SqlLiteral(const QString &text)
{
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString QuotedName(const QString &name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Predicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + SqlLiteral(QLatin1Char('%') + v + QLatin1Char('%'));
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + SqlLiteral(v + QLatin1Char('%'));
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + SqlLiteral(QLatin1Char('%') + v);
    return operador + QLatin1Char(' ') + SqlLiteral(v);
}

QString SearchWhereLine(const QString &column, const QString &operador, const QString &text, LetterCase mode)
{
    const QString quoted = QuotedName(column);
    QString expression, value;
    switch (mode) {
    case LetterCase::Upper:
        expression = QStringLiteral("Upper(") + quoted + QLatin1Char(')');
        value = text.toUpper();
        break;
    case LetterCase::Lower:
        expression = QStringLiteral("Lower(") + quoted + QLatin1Char(')');
        value = text.toLower();
        break;
    case LetterCase::AsTyped:
        expression = quoted;
        value = text;
        break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador, value);
}

namespace {

int lastLineHolding(const QStringList &lines, const QString &marker)
{
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

} // namespace

void ReplaceWhereLine(QStringList &lines, const QString &whereLine)
{
    int where = lastLineHolding(lines, WhereMarker);
    const int order = lastLineHolding(lines, OrderMarker);
    if (where < 0)
        where = order < 0 ? int(lines.size()) : order;
    else
        lines.remove(where, (order > where ? order : int(lines.size())) - where);
    lines.insert(where, WhereMarker);
    lines.insert(where + 1, whereLine);
}

void ReplaceOrderLine(QStringList &lines, const QString &orderLine)
{
    const int order = lastLineHolding(lines, OrderMarker);
    if (order >= 0)
        lines.resize(order);
    lines << OrderMarker << orderLine;
}

QString ReplaceOuterOrderBy(const QString &statement, const QString &orderClause)
{
    // Walk the text once, tracking nesting; remember where the last top-level "order by" starts.
    const QString s = statement;
    const int n = int(s.size());
    int depth = 0, orderAt = -1;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const int eol = s.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('(')) {
            ++depth, ++i;
        } else if (c == QLatin1Char(')')) {
            --depth, ++i;
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            if (depth == 0 && (i == 0 || !isWordChar(s[i - 1]))
                && QStringView(s).mid(i, j - i).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0) {
                int k = j;
                while (k < n && s[k].isSpace())
                    ++k;
                int e = k;
                while (e < n && isWordChar(s[e]))
                    ++e;
                if (k > j && QStringView(s).mid(k, e - k).compare(QLatin1String("by"), Qt::CaseInsensitive) == 0)
                    orderAt = i;
            }
            i = j;
        } else {
            ++i;
        }
    }
    QString head = orderAt < 0 ? s : s.left(orderAt);
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    // On a line of its own: a trailing "--" comment in the caller's text cannot swallow it.
    return head + QLatin1Char('\n') + orderClause;
}

} // namespace korva
