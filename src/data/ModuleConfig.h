#pragma once
// Configuration of the module itself, for a connection it opens on its own (before the host
// attached its connection): the account, normally the role korva_user with its password. Read
// from the INI file named by KORVA_MODULE_CONF, else "korva_modulo.ini" beside the host
// executable:
//
//   [database]  host, port, name, user, password
//
// Secrets are kept in memory only and never logged.

#include <QString>
#include <QStringList>

namespace korva {

struct ModuleConfig {
    QString host, port, database, user, password;

    static ModuleConfig load();
    // The design-time parameter lines of the connection, with the account filled in.
    QStringList connectionParams() const;
};

} // namespace korva
