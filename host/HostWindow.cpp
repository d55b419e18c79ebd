/*
 * Builds the menus and status bar once, in the constructor, and passes the user's choices on to
 * the module. The connection and the module are held by reference and must outlive the window,
 * while the settings are its own copy, so a language change stays in memory. The window also works
 * without the module: the menus remain and the reason is shown.
 */
#include "HostWindow.h"
#include "ColetorMenu.h"
#include "ModuleLoader.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

HostWindow::HostWindow(HostConnection &connection, HostConnection::Settings settings, ModuleLoader &module,
                       bool menuColetor)
    : m_connection(connection), m_settings(std::move(settings)), m_module(module)
{
    setWindowTitle("Korva ERP");
    resize(900, 600);

    auto *materiais = menuBar()->addMenu("&Materiais");
    materiais->addAction("&Balanço de Materiais", this, [this] { openStockCount(true); });
    materiais->addAction("Balanço de Materiais (janela &independente)", this, [this] { openStockCount(false); });

    if (menuColetor)
        coletor::adicionaMenu(menuBar(), this);

    auto *sistema = menuBar()->addMenu("&Sistema");
    auto *idioma = sistema->addMenu("&Idioma");
    auto *group = new QActionGroup(this);
    const QStringList names = {"Português", "Español", "English"};
    for (int i = 0; i < names.size(); ++i) {
        // Language codes start at 1 and the list at 0, so "Español" at index 1 sends 2.
        QAction *a = idioma->addAction(names[i], this, [this, i] { setLanguage(i + 1); });
        a->setCheckable(true);
        // Setting the check mark does not emit triggered, so setLanguage is not called while the
        // window is being built.
        a->setChecked(i + 1 == m_settings.language);
        group->addAction(a);
    }
    sistema->addSeparator();
    sistema->addAction("&Sair", this, &QWidget::close);

    auto *label = new QLabel(QString("Usuário: %1    Empresa: %2    Banco: %3")
                                 .arg(m_connection.userName())
                                 .arg(m_settings.company)
                                 .arg(m_settings.database));
    // A permanent widget stays visible beside temporary messages such as the one below.
    statusBar()->addPermanentWidget(label);
    if (!m_module.isLoaded())
        statusBar()->showMessage("Módulo de balanço não carregado: " + m_module.errorText());
}

void HostWindow::openStockCount(bool modal)
{
    if (!m_module.isLoaded()) {
        QMessageBox::critical(this, "Korva ERP", "O módulo de balanço não foi carregado:\n" + m_module.errorText());
        return;
    }
    m_module.openStockCount(modal);
}

// The module reads the language from the session rows in DBSync.
void HostWindow::setLanguage(int language)
{
    m_settings.language = language;
    if (!m_module.isLoaded())
        return;
    // The rows are written before every dbSync because the module deletes them each time it takes
    // them over.
    if (!m_connection.writeSessionRows(m_settings)) {
        QMessageBox::critical(this, "Korva ERP", m_connection.errorText());
        return;
    }
    m_module.dbSync(m_connection.handle());
}
