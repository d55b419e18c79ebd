#pragma once
// Named parameters in statement text.
//
// ":name" becomes "$n". Every use of a name (compared without regard to case) gets the same n,
// numbered in order of first use. Not parameters: anything inside '...' (also E'...' with
// backslash escapes), "quoted identifiers", $tag$...$tag$ bodies, -- comments, /* */ comments
// (nested, as PostgreSQL allows; program markers like /*PRG #1561*/ stay untouched), "::" casts
// and PL/pgSQL's ":=". A name is letters, digits and '_', so ":1" is a parameter named "1".

#include <QString>
#include <QStringList>

namespace platform {

struct ParsedSql {
    QString text;        // statement with $1, $2, ...
    QStringList names;   // names[i] is $(i+1), as first written
};

ParsedSql parseSqlParams(const QString &sql);

// A statement written once, as a raw string literal at the top of its file, kept line by line:
//
//   const QStringList SqlTipoMaterial = sqlLines(R"(
//   SELECT TIPO_MATERIAL
//     FROM KORVA_MAT.MATERIAL
//    WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL)");
//
// The line break right after R"( only starts the text; every other line is one line of the
// statement exactly as written (blanks included), so the statements whose lines are addressed one
// by one (program markers, a line swapped by the window) keep their shape.
QStringList sqlLines(QStringView text);

} // namespace platform
