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

} // namespace platform
