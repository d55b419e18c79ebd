/*
 * Reads the account from an INI file and turns it into NAME=value lines, which the data module's
 * constructor hands to its database object. Nothing is checked here: a missing file or key gives
 * empty strings.
 */
#include "ModuleConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QSettings>

namespace korva {

namespace {

// The connection's fixed settings, after its name, user and password; the session set-up reads
// DEFAULT COMPANY from them (Database1AfterConnect).
const QStringList ParametrosFixos = {
    "NET PROTOCOL=TNS",
    "OPEN MODE=READ/WRITE",
    "SCHEMA CACHE SIZE=8",
    "LANGDRIVER=BLLT1PT0",
    "SQLQRYMODE=SERVER",
    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
    "SCHEMA CACHE TIME=-1",
    "MAX ROWS=-1",
    "BATCH COUNT=200",
    "ENABLE SCHEMA CACHE=FALSE",
    "SCHEMA CACHE DIR=",
    "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE",
    "LIST SYNONYMS=NONE",
    "ROWSET SIZE=20",
    "BLOBS TO CACHE=6144",
    "BLOB SIZE=8192",
    "DEFAULT COMPANY=1",
};

} // namespace

ModuleConfig ModuleConfig::load()
{
    // A variable that is set but empty counts as unset, so the file beside the executable is used.
    QString path = QProcessEnvironment::systemEnvironment().value("KORVA_MODULE_CONF");
    if (path.isEmpty())
        path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("korva_modulo.ini");
    QSettings ini(path, QSettings::IniFormat);
    ModuleConfig c;
    c.host = ini.value("database/host").toString();
    c.port = ini.value("database/port").toString();
    c.database = ini.value("database/name").toString();
    c.user = ini.value("database/user").toString();
    c.password = ini.value("database/password").toString();
    return c;
}

QStringList ModuleConfig::connectionParams() const
{
    // The database name goes under SERVER NAME; the machine has its own host line. The result
    // holds the password in plain text.
    QStringList lines = {"SERVER NAME=" + database, "USER NAME=" + user, "PASSWORD=" + password};
    lines += ParametrosFixos;
    // Empty values are left out: with a host but no port the list has 3 + 18 + 1 = 22 lines.
    if (!host.isEmpty())
        lines << "host=" + host;
    if (!port.isEmpty())
        lines << "port=" + port;
    return lines;
}

} // namespace korva
