#pragma once
// Statement pieces shared by the search dialogs and the filter builder. Every value a user types
// reaches the statement either as a bound parameter or through SqlLiteral, which doubles the
// single quotes so the value cannot end its literal.

#include <QString>
#include <QStringList>

namespace korva {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// 'text', inner single quotes doubled.
QString SqlLiteral(const QString &text);
// "name", inner double quotes doubled.
QString QuotedName(const QString &name);

// The predicate after the column expression of a search's WHERE line: LIKE for "Contendo",
// "Iniciado" and "Finalizado", otherwise the operator itself, always against a string literal.
QString Predicado(const QString &operador, const QString &valor);

enum class LetterCase { Upper, Lower, AsTyped };
// "WHERE <column expression> <predicate>": the column in double quotes, under Upper or Lower as
// the mode asks, and the text brought to the same case.
QString SearchWhereLine(const QString &column, const QString &operador, const QString &text, LetterCase mode);

// The field lookups' WHERE line: the previous one (if any) goes, the new one stands right after
// the WHERE marker. The ORDER BY lines stay.
void ReplaceWhereLine(QStringList &lines, const QString &whereLine);
// Everything from the last ORDER BY marker on is replaced by the marker and `orderLine`.
void ReplaceOrderLine(QStringList &lines, const QString &orderLine);

// The plain lookup's title sort: `statement` with its outer ORDER BY (if any) replaced by
// " order by <quoted> <direction>". Only a clause at the statement's top level counts:
// literals, quoted names, comments and sub-queries are skipped, so the caller's WHERE clause
// and everything before the outer ORDER BY stay exactly as written.
QString ReplaceOuterOrderBy(const QString &statement, const QString &orderClause);

} // namespace korva
