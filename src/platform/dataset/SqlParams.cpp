/*
 * Rewrites named parameters as numbered ones by walking the lexer's pieces, so colons inside
 * literals and comments are copied untouched. A separate helper splits raw statement text into
 * lines.
 */
#include "SqlParams.h"

#include "SqlLexer.h"

#include <vector>

namespace platform {

ParsedSql parseSqlParams(const QString &sql)
{
    // Collected first because a colon can only be judged by the piece after it.
    std::vector<sql::Piece> pieces;
    sql::lex(sql, [&](const sql::Piece &p) { pieces.push_back(p); });

    ParsedSql out;
    QString &o = out.text;
    o.reserve(sql.size() + 8);
    auto isColon = [&](size_t k) {
        return k < pieces.size() && pieces[k].kind == sql::Piece::Symbol && sql[pieces[k].start] == QLatin1Char(':');
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        const sql::Piece &p = pieces[k];
        // Must precede the parameter test, or the second colon of x::int would turn int into a
        // parameter.
        if (isColon(k) && isColon(k + 1)) {   // a "::" cast
            o += QLatin1String("::");
            ++k;
            continue;
        }
        if (isColon(k) && k + 1 < pieces.size() && pieces[k + 1].kind == sql::Piece::Word) {
            // The name is the word's letters, digits and '_'; anything after them stays text.
            const QStringView word = pieces[k + 1].text(sql);
            qsizetype len = 0;
            while (len < word.size() && (word[len].isLetterOrNumber() || word[len] == QLatin1Char('_')))
                ++len;
            const QString name = word.left(len).toString();
            // For :Id, :x, :ID the search yields $1, $2, $1, and names holds Id and x.
            qsizetype at = 0;
            while (at < out.names.size() && out.names[at].compare(name, Qt::CaseInsensitive) != 0)
                ++at;
            if (at == out.names.size())
                out.names << name;
            o += QLatin1Char('$') + QString::number(at + 1);
            o += word.mid(len);
            ++k;
            continue;
        }
        o += p.text(sql);
    }
    return out;
}

QStringList sqlLines(QStringView text)
{
    // Only one leading break is dropped; a trailing one still yields an empty last line.
    if (text.startsWith(u'\n'))
        text = text.mid(1);
    QStringList lines;
    for (QStringView line : text.split(u'\n'))
        lines << line.toString();
    return lines;
}

} // namespace platform
