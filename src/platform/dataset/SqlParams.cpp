#include "SqlParams.h"

namespace platform {

static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past a dollar-quote opener "$tag$" starting at i, or -1 when it is not one
// (a "$1" positional reference is not a quote).
static int dollarTagEnd(const QString &s, int i)
{
    int j = i + 1;
    if (j < s.size() && s[j].isDigit())
        return -1;
    while (j < s.size() && isNameChar(s[j]))
        ++j;
    return (j < s.size() && s[j] == QLatin1Char('$')) ? j + 1 : -1;
}

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql out;
    QString &o = out.text;
    o.reserve(sql.size() + 8);
    const int n = sql.size();
    int i = 0;
    auto copyUntil = [&](int end) { o += QStringView(sql).mid(i, end - i); i = end; };

    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            // E'..' strings honour backslash escapes; standard strings only ''.
            const bool escapes = i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                                 && (i < 2 || !isNameChar(sql[i - 2]));
            int j = i + 1;
            while (j < n) {
                if (escapes && sql[j] == QLatin1Char('\\')) { j += 2; continue; }
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == QLatin1Char('"')) {
            int j = sql.indexOf(QLatin1Char('"'), i + 1);
            copyUntil(j < 0 ? n : j + 1);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1, j = i + 2;
            while (j < n && depth > 0) {
                if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) { ++depth; j += 2; }
                else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) { --depth; j += 2; }
                else ++j;
            }
            copyUntil(j);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1])) && dollarTagEnd(sql, i) > 0) {
            const int tagEnd = dollarTagEnd(sql, i);
            const QString tag = sql.mid(i, tagEnd - i);
            int j = sql.indexOf(tag, tagEnd);
            copyUntil(j < 0 ? n : j + tag.size());
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            copyUntil(i + 2);
        } else if (c == QLatin1Char(':') && isNameChar(next)) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            int k = 0;
            while (k < out.names.size() && out.names[k].compare(name, Qt::CaseInsensitive) != 0)
                ++k;
            if (k == out.names.size())
                out.names << name;
            o += QLatin1Char('$') + QString::number(k + 1);
            i = j;
        } else {
            int j = i + 1;  // plain run up to the next character that may start something
            while (j < n && !QStringLiteral("'\"-/$:").contains(sql[j]))
                ++j;
            copyUntil(j);
        }
    }
    return out;
}

} // namespace platform
