/*
 * Runs SQL over one libpq connection, either opened here from the parameter lines or lent by a
 * caller. m_conn and m_owned together decide how it ends: an own connection is finished, a lent
 * one is forgotten once our prepared statements are taken off it. execute(), exec() and
 * execBatch() get it through connection(), which logs in when none is open, and a statement the
 * server refuses comes back as a thrown DbError. Transactions are plain BEGIN, COMMIT and ROLLBACK
 * statements, their state read from libpq rather than kept here.
 */
#include "Database.h"

#include "DbError.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform {

Database::Database(QObject *parent) : QObject(parent) {}

Database::~Database()
{
    if (m_owned && m_conn)
        PQfinish(m_conn);
    else if (m_conn)
        m_statements.clear(m_conn);   // a lent connection goes back without our statements
}

// The name is what stands before the first '=', trimmed and compared without case; a line without
// '=' is a name as a whole. The first matching line wins, -1 means none.
static int findParam(const QStringList &lines, const QString &name)
{
    for (int i = 0; i < lines.size(); ++i) {
        const int eq = lines[i].indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? lines[i] : lines[i].left(eq)).trimmed();
        if (key.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Database::param(const QString &name) const
{
    const int i = findParam(m_params, name);
    if (i < 0)
        return {};
    // Cutting at the first '=' lets the value hold more of them: "options=-c a=b" gives "-c a=b".
    // Unlike the name, the value is not trimmed.
    const int eq = m_params[i].indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : m_params[i].mid(eq + 1);
}

void Database::setParam(const QString &name, const QString &value)
{
    const int i = findParam(m_params, name);
    const QString line = name + QLatin1Char('=') + value;
    if (i < 0)
        m_params << line;
    else
        m_params[i] = line;
}

static QSet<QString> libpqKeywords()
{
    static const QSet<QString> keys = [] {
        QSet<QString> s;
        if (PQconninfoOption *opts = PQconndefaults()) {
            for (PQconninfoOption *o = opts; o->keyword; ++o)
                s.insert(QString::fromLatin1(o->keyword));
            PQconninfoFree(opts);
        }
        return s;
    }();
    return keys;
}

void Database::open()
{
    if (m_conn)
        return;
    std::vector<std::string> keys, values;
    // Replaces the value of a keyword already listed, so a later parameter line overrides an
    // earlier one, and application_name, put first, is just a default.
    auto put = [&](const QString &k, const QString &v) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == k.toStdString()) { values[i] = v.toStdString(); return; }
        keys.push_back(k.toStdString());
        values.push_back(v.toStdString());
    };
    put(QStringLiteral("application_name"), QStringLiteral("korva"));
    const QSet<QString> known = libpqKeywords();
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        if (name == u"user name")
            put(QStringLiteral("user"), value);
        else if (name == u"server name")
            put(QStringLiteral("dbname"), value);
        else if (known.contains(name) && name != u"client_encoding")
            put(name, value);
    }
    // The loop skips client_encoding, so this entry comes last and also overrides one inside a
    // conninfo string given as the database name.
    put(QStringLiteral("client_encoding"), QStringLiteral("UTF8"));   // values are read as UTF-8
    // The pointers are taken once both vectors are complete: a push_back may move the strings and
    // leave earlier c_str() pointers dangling.
    std::vector<const char *> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The final 1 lets libpq expand a dbname value that is itself a conninfo string.
    PGconn *conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The error is read from the connection before PQfinish() frees it.
        DbError e = DbError::fromConnection(conn);
        PQfinish(conn);
        throw e;
    }
    // Set before the signal and the hook, so that statements they run find the connection instead
    // of calling open() again.
    m_conn = conn;
    m_owned = true;
    emit connected();
    if (afterConnect)
        afterConnect(*this);
}

void Database::attach(PGconn *conn)
{
    close();   // our statements go with what was open
    m_conn = conn;
    m_owned = false;
    if (m_conn)
        emit connected();
}

bool Database::connectionLost() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_BAD;
}

bool Database::reconnect()
{
    // open() already emits connected() and runs the hook, so this branch adds just reconnected().
    if (!m_conn) {
        try {
            open();
        } catch (const std::exception &) {
            return false;
        }
        emit reconnected();
        return true;
    }
    m_statements.clear();   // the server forgot them with the session
    // PQreset() logs in again inside the same PGconn, so a pointer the host holds to it stays
    // valid.
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        return false;
    emit connected();
    if (m_owned && afterConnect)
        afterConnect(*this);
    emit reconnected();
    return true;
}

PGconn *Database::detach()
{
    if (m_owned)
        return nullptr;   // an own connection is closed with close(), never handed out
    PGconn *c = m_conn;
    m_statements.clear(c);   // the owner goes on with it: take our statements away
    m_conn = nullptr;
    if (c)
        emit disconnected();
    return c;
}

void Database::close()
{
    if (!m_conn)
        return;
    // An own session takes its prepared statements along when it ends, so no connection is passed;
    // on a lent one they have to be removed.
    m_statements.clear(m_owned ? nullptr : m_conn);
    if (m_owned)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_owned = false;
    emit disconnected();
}

PGconn *Database::connection()
{
    if (!m_conn)
        open();
    return m_conn;
}

bool Database::inTransaction() const
{
    if (!m_conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    // A failed block and a command still running count as well; a broken connection reports an
    // unknown status and gives false.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    // Logs in before the check, because inTransaction() answers false while there is no connection
    // to ask.
    connection();
    if (inTransaction())
        throw DatasetError(QStringLiteral("A transaction is already active"));
    execute(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    if (m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        // COMMIT of a failed transaction silently rolls back: say so instead.
        execute(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("25P02"),
                      QStringLiteral("current transaction is aborted; it was rolled back, not committed"));
    }
    execute(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    execute(QStringLiteral("ROLLBACK"));
}

QString Database::quoteString(const QString &text)
{
    PGconn *c = connection();
    const QByteArray in = text.toUtf8();
    // Room for the worst case, every byte doubled, plus the terminator. For a'b that is 7 bytes;
    // libpq writes a''b, length 4, and the result is 'a''b' with its quotes.
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    int error = 0;
    const size_t length = PQescapeStringConn(c, out.data(), in.constData(), size_t(in.size()), &error);
    if (error)
        throw DbError::fromConnection(c, QStringLiteral("22021"));   // not valid in the client encoding
    return QLatin1Char('\'') + QString::fromUtf8(out.constData(), qsizetype(length)) + QLatin1Char('\'');
}

void Database::execute(const QString &sql)
{
    if (m_observer)
        m_observer(sql, ParamBinding());
    PgResultPtr r(PQexec(connection(), sql.toUtf8().constData()));
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // Empty SQL counts as an error here, while exec() accepts it.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw r ? DbError::fromResult(r.get()) : DbError::fromConnection(m_conn);
}

PgResultPtr Database::exec(const QString &sql, const ParamBinding &b)
{
    PGconn *c = connection();
    if (m_observer)
        m_observer(sql, b);
    PgResultPtr r = m_statements.exec(c, sql.toUtf8(), b);
    if (!r)
        throw DbError::fromConnection(c, QStringLiteral("08006"));
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
        throw DbError::fromResult(r.get());
    return r;
}

qlonglong Database::rowsWritten(PGresult *r)
{
    const QByteArray status = PQcmdStatus(r);
    const bool writes = status.startsWith("INSERT ") || status.startsWith("UPDATE ")
                     || status.startsWith("DELETE ") || status.startsWith("MERGE ");
    // The command tag decides: "INSERT 0 3" gives 3 and "UPDATE 0" gives 0, but "SELECT 7" gives
    // -1 although libpq reports a count for it too.
    const char *n = PQcmdTuples(r);
    return writes && n && *n ? QByteArray(n).toLongLong() : -1;
}

std::vector<qlonglong> Database::execBatch(const QStringList &statements, const std::vector<BatchStep> &steps)
{
    std::vector<qlonglong> affected(steps.size(), -1);
    if (steps.empty())
        return affected;
    if (steps.size() == 1) {   // one round trip either way; this way it may run prepared
        PgResultPtr r = exec(statements[steps.front().statement], steps.front().binding);
        affected.front() = rowsWritten(r.get());
        return affected;
    }
    PGconn *c = connection();
    std::vector<QByteArray> texts;
    for (const QString &s : statements)
        texts.push_back(s.toUtf8());
    if (PQenterPipelineMode(c) != 1)
        throw DbError::fromConnection(c, QStringLiteral("08006"));
    const auto broken = [c] {
        PQexitPipelineMode(c);
        return DbError::fromConnection(c, QStringLiteral("08006"));
    };
    // A sync per chunk: the results waiting to be read stay small, so neither side blocks
    // writing while the other does.
    constexpr size_t chunk = 1000;
    // Kept across chunks, so a statement is parsed again only when it changes. Steps using
    // statements 0, 0, 1 send prepare, run, run, prepare, run, and expected becomes -1, 0, 1, -1,
    // 2.
    int prepared = -1;   // the statement held as the unnamed prepared statement
    // 2500 steps go as 0-999, 1000-1999 and 2000-2499. Outside a transaction block each sync
    // commits its chunk, so a failure in the third would leave the first two written; hence the
    // caller's open transaction.
    for (size_t from = 0; from < steps.size(); from += chunk) {
        const size_t to = std::min(steps.size(), from + chunk);
        std::vector<qsizetype> expected;   // per statement sent: its step, -1 for a prepare
        for (size_t i = from; i < to; ++i) {
            const BatchStep &s = steps[i];
            const ParamBinding &b = s.binding;
            if (m_observer)
                m_observer(statements[s.statement], b);
            if (s.statement != prepared) {
                if (!PQsendPrepare(c, "", texts[size_t(s.statement)].constData(), b.count(), b.types()))
                    throw broken();
                expected.push_back(-1);
                prepared = s.statement;
            }
            if (!PQsendQueryPrepared(c, "", b.count(), b.values(), b.lengths(), b.formats(), 0))
                throw broken();
            expected.push_back(qsizetype(i));
        }
        if (!PQpipelineSync(c))
            throw broken();

        std::optional<DbError> error;
        size_t k = 0;   // statement whose results are being read
        for (;;) {
            PgResultPtr r(PQgetResult(c));
            if (!r) {   // end of one statement's results
                // Each statement sent ends with one null result and the sync follows the last.
                // More nulls than statements mean the sync will not come, and waiting on would
                // loop forever.
                if (++k > expected.size())
                    throw broken();
                continue;
            }
            const ExecStatusType st = PQresultStatus(r.get());
            if (st == PGRES_PIPELINE_SYNC)
                break;
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
                if (k < expected.size() && expected[k] >= 0)
                    affected[size_t(expected[k])] = rowsWritten(r.get());
            } else if (st != PGRES_PIPELINE_ABORTED && !error) {
                // After a refusal the server answers the rest of the chunk as aborted. Reading
                // goes on to the sync, because libpq cannot leave pipeline mode with results
                // unread.
                error = DbError::fromResult(r.get());
            }
        }
        if (error) {
            PQexitPipelineMode(c);
            throw *error;
        }
    }
    PQexitPipelineMode(c);
    return affected;
}

} // namespace platform
