/*
 * Cuts SQL text into adjoining pieces in one pass from left to right. lex() picks a branch from
 * the next one or two characters, finds where that piece ends, hands it to the visitor and goes on
 * from that end. The order of the branches matters, as several kinds can begin with the same
 * character. The only state carried between pieces is the position and the parenthesis depth.
 */
#include "SqlLexer.h"

namespace platform::sql {

namespace {

// Digits may start a word, so 1.5 comes out as the word 1, the symbol . and the word 5.
bool isWordStart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return isWordStart(c) || c == QLatin1Char('$'); }

// Index just past a dollar-quote opener "$tag$" starting at i, or -1 when it is not one
// (a "$1" positional reference is not a quote).
int dollarTagEnd(const QString &s, int i)
{
    int j = i + 1;
    if (j < s.size() && s[j].isDigit())
        return -1;
    // The tag may be empty: $$ at index 0 gives 2, and $fn$ gives 4.
    while (j < s.size() && (isWordStart(s[j])))
        ++j;
    return (j < s.size() && s[j] == QLatin1Char('$')) ? j + 1 : -1;
}

// Index just past the string literal whose opening quote is at i.
int literalEnd(const QString &s, int i, bool backslashEscapes)
{
    const int n = int(s.size());
    int j = i + 1;
    while (j < n) {
        // The escaped character is skipped with its backslash, so the \' in E'a\'b' does not close
        // the literal. A backslash at the very end takes j past n, which is why the fallback
        // returns n and not j.
        if (backslashEscapes && s[j] == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (s[j] == QLatin1Char('\'')) {
            if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

} // namespace

void lex(const QString &sql, const std::function<void(const Piece &)> &visit)
{
    const int n = int(sql.size());
    int depth = 0;
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        Piece p{Piece::Symbol, i, i + 1, depth};
        if (c == QLatin1Char('\'')) {
            p.kind = Piece::Literal;
            // Standard strings treat a backslash as plain text; only a doubled quote continues
            // them.
            p.end = literalEnd(sql, i, false);
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && next == QLatin1Char('\'')) {
            // Tested before the word branch, which would take the E as a name and leave the
            // literal to be read without escapes.
            p.kind = Piece::Literal;   // E'...': backslashes escape, whatever the server's settings
            p.end = literalEnd(sql, i + 1, true);
        } else if (c == QLatin1Char('"')) {
            p.kind = Piece::QuotedName;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('"')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('"')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            p.end = qMin(j + 1, n);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            p.kind = Piece::Comment;
            const int eol = int(sql.indexOf(QLatin1Char('\n'), i));
            p.end = eol < 0 ? n : eol;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            p.kind = Piece::Comment;
            int nested = 1, j = i + 2;
            while (j < n && nested > 0) {
                if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
                    ++nested;
                    j += 2;
                } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
                    --nested;
                    j += 2;
                } else {
                    ++j;
                }
            }
            p.end = j;
        } else if (c == QLatin1Char('$') && dollarTagEnd(sql, i) > 0) {
            p.kind = Piece::Literal;
            const int tagEnd = dollarTagEnd(sql, i);
            // Only the identical tag closes the body, so a $$ inside $a$ ... $a$ is plain content.
            const QString tag = sql.mid(i, tagEnd - i);
            const int close = int(sql.indexOf(tag, tagEnd));
            p.end = close < 0 ? n : close + int(tag.size());
        } else if (isWordStart(c)) {
            p.kind = Piece::Word;
            int j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            p.end = j;
        } else if (c.isSpace()) {
            p.kind = Piece::Space;
            int j = i + 1;
            while (j < n && sql[j].isSpace())
                ++j;
            p.end = j;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Lowered before the piece is reported, so in (a) the depths are 0, 1, 0. A surplus
            // closing parenthesis stays at 0.
            depth = qMax(0, depth - 1);
            p.depth = depth;
        }
        visit(p);
        i = p.end;
    }
}

int lastTopLevelComment(const QString &sql, const QString &comment)
{
    int at = -1;
    lex(sql, [&](const Piece &p) {
        // Later matches overwrite earlier ones, so the whole text is always read.
        if (p.kind == Piece::Comment && p.depth == 0 && p.text(sql) == comment)
            at = p.start;
    });
    return at;
}

} // namespace platform::sql
