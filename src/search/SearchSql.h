#pragma once
// Statement pieces shared by the search dialogs and the filter builder. Every value a user types
// reaches the statement either as a bound parameter or through SqlLiteral, which the connection
// quotes (Database::quoteString), so the value cannot end its literal whatever the server's
// standard_conforming_strings.
//
// A search treats a column by its type. A text column is compared as text, in the letter case
// chosen. A number or a date is compared as a number or a date, and letter case does not apply
// to it; "Contendo", "Iniciado" and "Finalizado" (LIKE) match the text the user reads in the
// grid: numbers with a decimal comma and no grouping (1234,5), dates dd/mm/yyyy (date-times
// with hh:mm:ss, unless at midnight). A value typed for a number or a date is read in the Brazilian form
// (platform::input) and written in the form the database reads whatever its settings; a value
// that is not a number or a date goes as typed, and the database refuses it.

#include "platform/dataset/FieldType.h"

#include <QString>
#include <QStringList>

namespace platform {
class Database;
class Query;
}

namespace korva {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// A statement written around the caller's: `lines` with its line "%1" replaced by `statement`
// (kept as one line, whatever it holds).
QStringList AroundStatement(QStringList lines, const QString &statement);

// "ORDER BY <quoted column>": the first sort line of the field lookups.
QString OrderByLine(const QString &column);

// 'text', quoted for the connection `db`.
QString SqlLiteral(platform::Database &db, const QString &text);
// "name", inner double quotes doubled.
QString QuotedName(const QString &name);

enum class ColumnKind { Text, Number, Date, DateTime, Other };
ColumnKind KindOf(platform::FieldType type);

// The text of a column as a LIKE test reads it (the quoted column itself for a text column).
QString TextOf(const QString &quotedColumn, ColumnKind kind);

// "Contendo", "Iniciado" and "Finalizado": the operators that are LIKE tests.
bool IsLikeOperator(const QString &operador);
// A typed text in a LIKE pattern: a backslash is a backslash, not LIKE's escape character; %
// and _ stay wildcards.
QString TextoNoPadraoLike(const QString &texto);

// The predicate after the column expression of a search's WHERE line: LIKE for "Contendo",
// "Iniciado" and "Finalizado", otherwise the operator itself, always against a string literal.
QString Predicado(platform::Database &db, const QString &operador, const QString &valor);

enum class LetterCase { Upper, Lower, AsTyped };
// "WHERE <column expression> <predicate>". A text column, or the text of another column under
// a LIKE test, goes under Upper or Lower as the mode asks, and the search text is brought to the
// same case; a number or date compared with "=", "<", ... is compared as itself.
QString SearchWhereLine(platform::Database &db, const QString &column, ColumnKind kind, const QString &operador,
                        const QString &text, LetterCase mode);

// The same for a column of an open query, its kind taken from the query's field.
QString SearchWhereLine(platform::Query &query, const QString &column, const QString &operador, const QString &text,
                        LetterCase mode);

// The field lookups' WHERE line: the previous one (if any) goes, the new one stands right after
// the WHERE marker. The ORDER BY lines stay. Marker lines are the lines that are exactly a
// marker: a search text holding the marker's words is not one.
void ReplaceWhereLine(QStringList &lines, const QString &whereLine);
// Everything from the last ORDER BY marker line on is replaced by the marker and `orderLine`.
void ReplaceOrderLine(QStringList &lines, const QString &orderLine);

// The plain lookup's title sort: `statement` with its outer ORDER BY (if any) replaced by
// " order by <quoted> <direction>". Only a clause at the statement's top level counts:
// literals, quoted names, comments and sub-queries are skipped, so the caller's WHERE clause
// and everything before the outer ORDER BY stay exactly as written.
QString ReplaceOuterOrderBy(const QString &statement, const QString &orderClause);

} // namespace korva
