/*
 * Builds the exceptions of the dataset layer from libpq results and connections. Both factories
 * copy libpq's text into QStrings, so the error stays valid after the result or connection is
 * freed.
 */
#include "DbError.h"

#include <libpq-fe.h>

namespace platform {

// The base class reads message before it is moved into m_message, and m_text is initialised last,
// so its fallback has to use m_message.
DbError::DbError(QString sqlState, QString message, QString detail, QString hint, QString context,
                 QString text)
    : std::runtime_error((text.isEmpty() ? message : text).toStdString()),
      m_sqlState(std::move(sqlState)), m_message(std::move(message)), m_detail(std::move(detail)),
      m_hint(std::move(hint)), m_context(std::move(context)),
      m_text(text.isEmpty() ? m_message : std::move(text))
{
}

static QString field(const PGresult *r, int code)
{
    // libpq returns null for a field the report does not carry; it becomes an empty string.
    const char *v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

DbError DbError::fromResult(const PGresult *r)
{
    if (!r)
        return DbError(QStringLiteral("08006"), QStringLiteral("no result from the server"));
    QString text = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    QString primary = field(r, PG_DIAG_MESSAGE_PRIMARY);
    // Errors raised by libpq itself may have no primary field, so the whole text stands in and
    // message() is not left blank.
    if (primary.isEmpty())
        primary = text;
    return DbError(field(r, PG_DIAG_SQLSTATE), primary, field(r, PG_DIAG_MESSAGE_DETAIL),
                   field(r, PG_DIAG_MESSAGE_HINT), field(r, PG_DIAG_CONTEXT), text);
}

DbError DbError::fromConnection(const PGconn *conn, const QString &sqlState)
{
    QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                        : QStringLiteral("no connection");
    // libpq gives no SQLSTATE for connection failures; 08001 is "unable to connect".
    return DbError(sqlState.isEmpty() ? QStringLiteral("08001") : sqlState, text, {}, {}, {}, text);
}

DatasetError::DatasetError(const QString &message) : std::runtime_error(message.toStdString()) {}

} // namespace platform
