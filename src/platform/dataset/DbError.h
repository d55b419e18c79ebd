#pragma once
// Errors of the dataset layer.
//  - DbError: the server (or libpq) refused something. Carries every field of the error report,
//    so the error window can translate it and tests can assert the SQLSTATE.
//  - DatasetError: the dataset was used wrongly (field not found, not in edit state, ...).
//  - InputError: text that is no value of its field ("abc" or "1,5" for an integer field);
//    its message is for the user, and a data-bound edit keeps the focus.
// Both derive from std::runtime_error; what() gives the whole text in UTF-8.

#include <QString>
#include <stdexcept>

struct pg_conn;
struct pg_result;

namespace platform {

class DbError : public std::runtime_error {
public:
    DbError(QString sqlState, QString message, QString detail = {}, QString hint = {},
            QString context = {}, QString text = {});

    // Every field of a failed result; text() is PQresultErrorMessage as it comes.
    static DbError fromResult(const pg_result *result);
    // A failure without a result (connection lost, login refused): libpq's message.
    static DbError fromConnection(const pg_conn *conn, const QString &sqlState = QString());

    const QString &sqlState() const { return m_sqlState; }   // e.g. "23505"
    const QString &message() const { return m_message; }     // primary message
    const QString &detail() const { return m_detail; }
    const QString &hint() const { return m_hint; }
    const QString &context() const { return m_context; }     // PL/pgSQL call stack, if any
    const QString &text() const { return m_text; }           // the whole report

private:
    QString m_sqlState, m_message, m_detail, m_hint, m_context, m_text;
};

class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

class InputError : public DatasetError {
public:
    using DatasetError::DatasetError;
};

} // namespace platform
