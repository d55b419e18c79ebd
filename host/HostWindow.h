#pragma once
#include "HostConnection.h"
#include <QMainWindow>

class ModuleLoader;

// The ERP's main window, reduced to what the stock count needs: a menu that opens it.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    // coletor: offer the count detail window's hidden collector-file commands (ColetorMenu.h).
    HostWindow(HostConnection &connection, HostConnection::Settings settings, ModuleLoader &module,
               bool menuColetor = false);

private:
    void openStockCount(bool modal);
    void setLanguage(int language);

    HostConnection &m_connection;
    HostConnection::Settings m_settings;
    ModuleLoader &m_module;
};
