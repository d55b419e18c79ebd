#pragma once
// Statement text read the way PostgreSQL reads it, for code that must find something in a
// statement without being fooled by what a user typed into it: a marker comment, a keyword,
// a parameter. Literals ('...', E'...' with backslash escapes, $tag$...$tag$), "quoted names",
// -- comments and /* */ comments (nested) each come as one piece, so nothing inside them is
// ever taken for a keyword, a comment or a parenthesis.
//
//   platform::sql::lex(text, [&](const platform::sql::Piece &p) {
//       if (p.kind == Piece::Comment && p.depth == 0 && p.text(text) == marker) ...
//   });

#include <QString>
#include <QStringView>

#include <functional>

namespace platform::sql {

struct Piece {
    enum Kind {
        Word,        // letters, digits, '_' and (not first) '$': a keyword, a name, a number
        Literal,     // a string literal, with its quotes (and its E prefix)
        QuotedName,  // "name", with its quotes
        Comment,     // -- to the end of the line (without the line break), or /* */
        Space,       // blanks and line breaks
        Symbol,      // any other single character: ( ) , ; : $ and operators
    };
    Kind kind;
    int start;       // index in the text
    int end;         // one past the last character
    int depth;       // parentheses open around the piece (a parenthesis: those around it)

    QStringView text(const QString &sql) const { return QStringView(sql).mid(start, end - start); }
};

// Calls `visit` for every piece of `sql`, in order; together the pieces cover the whole text.
// An unterminated literal, name or comment runs to the end of the text.
void lex(const QString &sql, const std::function<void(const Piece &)> &visit);

// Where the last comment exactly equal to `comment` stands outside every parenthesis, or -1.
int lastTopLevelComment(const QString &sql, const QString &comment);

} // namespace platform::sql
