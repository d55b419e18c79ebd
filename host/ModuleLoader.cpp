/*
 * Resolves the module's entry points at load time and keeps them as function pointers beside the
 * library handle. The calls go through those pointers, and unload() clears them together with the
 * handle.
 */
#include "ModuleLoader.h"

#include <QApplication>
#include <dlfcn.h>

ModuleLoader::~ModuleLoader() { unload(); }

bool ModuleLoader::load(const QString &path)
{
    // RTLD_NOW makes an unresolved function fail here, with a message, rather than at its first
    // call.
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    m_dbSync = reinterpret_cast<DBSyncFn>(dlsym(m_handle, "DBSync"));
    m_open = reinterpret_cast<OpenFn>(dlsym(m_handle, "ex_contagem_balanco"));
    m_exit = reinterpret_cast<ExitFn>(dlsym(m_handle, "LibExit"));
    if (!m_dbSync || !m_open || !m_exit) {
        m_error = QStringLiteral("%1 não exporta DBSync, ex_contagem_balanco e LibExit.").arg(path);
        dlclose(m_handle);
        m_handle = nullptr;
        return false;
    }
    return true;
}

// The first and third arguments are not used by the module; the host passes its application.
void ModuleLoader::dbSync(pg_conn *connection)
{
    if (m_dbSync)
        m_dbSync(qApp, connection, nullptr);
}

void ModuleLoader::openStockCount(bool modal)
{
    if (m_open)
        m_open(qApp, modal);
}

void ModuleLoader::unload()
{
    // Makes a repeated unload harmless, such as the destructor's after an explicit one.
    if (!m_handle)
        return;
    // Must come before dlclose, which may unmap the code this pointer refers to.
    m_exit();
    dlclose(m_handle);
    m_handle = nullptr;
    m_dbSync = nullptr;
    m_open = nullptr;
    m_exit = nullptr;
}
