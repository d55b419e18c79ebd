// Host application of the stock count module: connects to the ERP database, loads the module,
// hands it the connection (DBSync) and opens the stock count from its menu.
#include "HostConnection.h"
#include "HostWindow.h"
#include "ModuleLoader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QStandardPaths>

// KORVA_MODULE; else the installed layout (<prefix>/bin/korva_host, <prefix>/lib/korva/); else
// the build tree's (build/host/korva_host, build/lib/).
static QString modulePath()
{
    const QString fromEnv = QProcessEnvironment::systemEnvironment().value("KORVA_MODULE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString installed = bin.absoluteFilePath("../lib/korva/libkorva_balanco.so");
    return QFileInfo::exists(installed) ? installed : bin.absoluteFilePath("../lib/libkorva_balanco.so");
}

// --config FILE; else the user's own configuration, ~/.config/korva/host.conf.
static QString configPath(const QStringList &args)
{
    const int at = args.indexOf("--config");
    if (at >= 0 && at + 1 < args.size())
        return args[at + 1];
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/korva/host.conf";
}

int main(int argc, char **argv)
{
    // Local times are computed for every date read from the database: with TZ unset the C
    // library checks the zone file again each time.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    app.setApplicationName("Korva ERP");

    const QStringList args = app.arguments();
    const QString config = configPath(args);
    if (!QFileInfo(config).isReadable()) {
        QMessageBox::critical(nullptr, "Korva ERP", "Arquivo de configuração não encontrado ou sem permissão de leitura:\n" + config);
        return 1;
    }
    const HostConnection::Settings settings = HostConnection::fromFile(config);
    HostConnection connection;
    if (!connection.open(settings)) {
        QMessageBox::critical(nullptr, "Korva ERP", "Não foi possível conectar ao banco de dados:\n" + connection.errorText());
        return 1;
    }

    int rc = 0;
    {
        ModuleLoader module;
        if (module.load(modulePath())) {
            if (!connection.writeSessionRows(settings)) {
                QMessageBox::critical(nullptr, "Korva ERP", connection.errorText());
                return 1;
            }
            module.dbSync(connection.handle());
        }
        // --coletor: the menu that runs the collector-file commands the module keeps hidden
        HostWindow window(connection, settings, module, args.contains("--coletor"));
        window.show();
        rc = app.exec();
    }   // the module is released (LibExit) and unloaded before the connection closes
    connection.close();
    return rc;
}
