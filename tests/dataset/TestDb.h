#pragma once
// Connection helpers of the dataset tests: the database of the suite (KORVA_TEST_DB) on the
// private server, as its superuser or as a demo user.

#include "platform/dataset/Database.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <libpq-fe.h>

#include <memory>

namespace testdb {

inline QString env(const char *name) { return qEnvironmentVariable(name); }

// "name=value" lines that log the superuser in.
inline QStringList loginParams(const QString &user = env("KORVA_PGSUPERUSER"), const QString &password = {})
{
    QStringList p{QStringLiteral("host=") + env("PGHOST"), QStringLiteral("port=") + env("PGPORT"),
                  QStringLiteral("dbname=") + env("KORVA_TEST_DB"), QStringLiteral("user=") + user};
    if (!password.isEmpty())
        p << QStringLiteral("password=") + password;
    return p;
}

// The ERP's session settings, as the host sets them on its connection: the database itself
// has none of the module's (its search path, date style) and a connection starts without them.
inline void ajustaSessao(PGconn *c)
{
    PGresult *r = PQexec(c, "CALL korva.set_nls_parameters()");
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        qFatal("cannot set the session up: %s", PQerrorMessage(c));
    PQclear(r);
}

inline std::unique_ptr<platform::Database> open(const QString &user = env("KORVA_PGSUPERUSER"),
                                               const QString &password = {})
{
    auto db = std::make_unique<platform::Database>();
    db->setParams(loginParams(user, password));
    db->open();
    ajustaSessao(db->handle());
    return db;
}

// A connection of its own, outside the dataset layer, to look at what the database holds.
inline PGconn *rawConnect()
{
    QString info = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4'")
                       .arg(env("PGHOST"), env("PGPORT"), env("KORVA_TEST_DB"), env("KORVA_PGSUPERUSER"));
    PGconn *c = PQconnectdb(info.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK)
        qFatal("cannot connect: %s", PQerrorMessage(c));
    ajustaSessao(c);
    return c;
}

// A connection of a demo user of the ERP ("ADMIN", "CONSULTA"), as the host logs in: the
// password from the environment (KORVA_<USER>_PASSWORD). The suite stops when it fails.
inline PGconn *conectaComo(const char *usuario)
{
    const QString info = QStringLiteral("host='%1' port='%2' dbname='%3' user='%4' password='%5'")
                             .arg(env("PGHOST"), env("PGPORT"), env("KORVA_TEST_DB"), QString::fromLatin1(usuario),
                                  env(QStringLiteral("KORVA_%1_PASSWORD").arg(QString::fromLatin1(usuario)).toLatin1().constData()));
    PGconn *c = PQconnectdb(info.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK)
        qFatal("cannot log in as %s: %s", usuario, PQerrorMessage(c));
    ajustaSessao(c);
    return c;
}

// First column of the first row as text ("<null>" for null, "<none>" without rows).
inline QString scalar(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    QString out;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        out = QStringLiteral("<error: %1>").arg(QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
    else if (PQntuples(r) == 0)
        out = QStringLiteral("<none>");
    else if (PQgetisnull(r, 0, 0))
        out = QStringLiteral("<null>");
    else
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return out;
}

inline void run(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const QString err = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        qFatal("fixture statement failed: %s", qPrintable(err));
}

} // namespace testdb
