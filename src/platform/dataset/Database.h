#pragma once
// The one database connection that queries run on.
//
// Two ways to be connected:
//  - open(): log in by itself from the parameter list ("name=value" lines), then run the
//    after-connect hook (session set-up). A query that needs the connection while none is
//    open logs in this way. Names that are libpq keywords (any case) go to libpq; besides,
//    "USER NAME" is the user and "SERVER NAME" the database (or a whole libpq conninfo string).
//    Other lines are kept for whoever reads them with param(), e.g. "DEFAULT COMPANY".
//  - attach(): use a connection someone else opened (the host's PGconn *), without logging in
//    and without the hook; detach() and close() leave it open for its owner.
//
// The connection works in auto-commit mode: a statement outside startTransaction() ... commit()
// is committed at once. inTransaction() reads the connection's own status, so a transaction
// opened by anyone on it (another window, the host, a plain "BEGIN") counts.

#include "Params.h"
#include "PgResult.h"
#include "StatementCache.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Parameter list, one "name=value" per line.
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    QString param(const QString &name) const;              // without regard to case; empty if absent
    void setParam(const QString &name, const QString &value);

    // Runs after open() has logged in; an exception from it propagates and the connection stays.
    std::function<void(Database &)> afterConnect;

    void open();                        // logs in (no-op when connected)
    void attach(PGconn *conn);          // closes what was open, then uses conn
    PGconn *detach();                   // forgets the connection without closing it
    void close();                       // closes an own connection; forgets an attached one
    bool isConnected() const { return m_conn != nullptr; }
    bool isAttached() const { return m_conn && !m_owned; }
    PGconn *handle() const { return m_conn; }
    PGconn *connection();               // logs in first when not connected
    // The server ended the session (a restart, the network, a terminated backend): every
    // statement fails until reconnect().
    bool connectionLost() const;
    // Connects again with the same parameters, the same connection whether own or attached (the
    // host then has it back too); statements prepared before are forgotten, and the session's
    // set-up runs again: connected(), then the after-connect hook of an own connection, then
    // reconnected(). False when the server still cannot be reached.
    bool reconnect();

    void startTransaction();            // DatasetError when one is already open
    void commit();                      // a failed transaction is rolled back and reported (25P02)
    void rollback();
    bool inTransaction() const;         // PQtransactionStatus is in a transaction block (or failed one)

    // Closes every dataset that runs on this database (they reopen when asked to).
    void closeDatasets() { emit closingDatasets(); }

    // `text` as a string literal for a statement to run on this connection, quoted by libpq for
    // the connection's current settings: single quotes doubled, and backslashes too while the
    // server reads them as escapes (standard_conforming_strings off), so the value can never end
    // its literal. Prefer a bound parameter; this is for statements whose text is built.
    QString quoteString(const QString &text);

    // One statement without parameters, result discarded.
    void execute(const QString &sql);
    // One statement with bound values; throws DbError when the server refuses it. A statement
    // run before on this connection runs prepared (StatementCache).
    PgResultPtr exec(const QString &sql, const ParamBinding &binding);

    // Many statements in libpq's pipeline mode: sent without waiting for each result, so they
    // cost a round trip per chunk of steps instead of one each. Consecutive steps of the same
    // statement share one parse and plan. Returns each step's rowsWritten(). The first step the server refuses throws its DbError; the steps
    // after it are not run. Meant for an open transaction, which the caller ends (or for one
    // statement alone, which the server commits at the end of its batch).
    struct BatchStep {
        int statement;            // index into statements
        ParamBinding binding;
    };
    std::vector<qlonglong> execBatch(const QStringList &statements, const std::vector<BatchStep> &steps);

    // Rows an INSERT, UPDATE, DELETE or MERGE wrote; -1 for any other command.
    static qlonglong rowsWritten(PGresult *result);

    // Sees every statement this connection runs (execute, exec and each step of execBatch), with
    // its bound values, just before it is sent: what a user action asks of the server, for
    // tracing or for a benchmark that runs the same statements bare. Empty: nothing is called.
    using StatementObserver = std::function<void(const QString &sql, const ParamBinding &binding)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

signals:
    void closingDatasets();
    void connected();
    void disconnected();
    void reconnected();   // after reconnect(): what is shown may be read again

private:
    QStringList m_params;
    PGconn *m_conn = nullptr;
    bool m_owned = false;
    StatementObserver m_observer;
    StatementCache m_statements;   // what exec() runs again and again, prepared
};

} // namespace platform
