#pragma once
#include <QString>

struct pg_conn;

// Loads the stock count module (a shared library) and calls its three C exports.
// Loading runs the module's start-up; LibExit must run before unloading.
class ModuleLoader {
public:
    ~ModuleLoader();

    bool load(const QString &path);           // false with errorText() set
    bool isLoaded() const { return m_handle != nullptr; }
    QString errorText() const { return m_error; }

    void dbSync(pg_conn *connection);
    void openStockCount(bool modal);
    void unload();                            // LibExit, then unload

private:
    using DBSyncFn = void (*)(void *, pg_conn *, void *);
    using OpenFn = void (*)(void *, bool);
    using ExitFn = void (*)();

    void *m_handle = nullptr;
    DBSyncFn m_dbSync = nullptr;
    OpenFn m_open = nullptr;
    ExitFn m_exit = nullptr;
    QString m_error;
};
