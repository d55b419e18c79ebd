/*
 * Wraps one libpq connection, owned through m_conn and released by close() or the destructor.
 * Settings read from the INI file go to open(), which connects and then sets up the session, and
 * later to writeSessionRows(). SQL goes through exec(), which leaves the server's message in
 * m_error when a statement fails.
 */
#include "HostConnection.h"

#include <QList>
#include <QSettings>
#include <libpq-fe.h>
#include <vector>

HostConnection::Settings HostConnection::fromFile(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup("database");
    Settings s;
    s.host = ini.value("host").toString();
    s.port = ini.value("port", "5432").toString();
    s.database = ini.value("name", "korva").toString();
    s.user = ini.value("user").toString();
    s.password = ini.value("password").toString();
    // Without this the next group would nest and its keys be read from "database/session".
    ini.endGroup();
    ini.beginGroup("session");
    // The default covers a missing key only; text that is not a number converts to 0.
    s.company = ini.value("company", 1).toInt();
    s.language = ini.value("language", 1).toInt();
    return s;
}

HostConnection::~HostConnection() { close(); }

bool HostConnection::open(const Settings &s)
{
    // These byte arrays must outlive the connect call, as the values array holds bare pointers
    // into them.
    const QByteArray host = s.host.toUtf8(), port = s.port.toUtf8(), db = s.database.toUtf8(),
                     user = s.user.toUtf8(), password = s.password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "application_name", "client_encoding", nullptr};
    const char *values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                            password.constData(), "korva_host", "UTF8", nullptr};
    // With 0 as the last argument the database name is taken literally, not expanded as a
    // connection string.
    m_conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before close() frees it.
        m_error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        close();
        return false;
    }
    return exec("CALL pkg_korva.set_empresa($1::numeric)", {QByteArray::number(s.company)})
        && exec("CALL korva.set_nls_parameters()");
}

void HostConnection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

QString HostConnection::userName() const
{
    return m_conn ? QString::fromUtf8(PQuser(m_conn)) : QString();
}

// Connection parameters for a connection the module might open itself. The password is
// never written: a secret does not go into a table.
bool HostConnection::writeSessionRows(const Settings &s)
{
    const QList<QPair<QByteArray, QByteArray>> rows = {
        {"SERVER NAME", s.database.toUtf8()},
        {"USER NAME", s.user.toUtf8()},
        {"DEFAULT COMPANY", QByteArray::number(s.company)},
        {"LANGUAGE", QByteArray::number(s.language)},
    };
    int order = 0;
    for (const auto &[name, value] : rows) {
        // The running number goes to n_value so that a reader can restore this order: the first
        // row is "*BDE*SERVER NAME" with 1, the last "*BDE*LANGUAGE" with 4.
        if (!exec("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ($1, $2, $3::numeric)",
                  {"*BDE*" + name, value, QByteArray::number(++order)}))
            return false;
    }
    return true;
}

bool HostConnection::exec(const char *sql, const QList<QByteArray> &params)
{
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p.constData());
    // Values travel as text and the server infers their types, hence the ::numeric casts in the
    // statements. An empty value is sent as an empty string, not as NULL.
    PGresult *r = PQexecParams(m_conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        m_error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}
