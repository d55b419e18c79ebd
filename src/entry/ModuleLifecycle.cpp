#include "ModuleLifecycle.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "errors/U_Erro.h"
#include "framework/Listagens.h"
#include "framework/U_Listagem.h"
#include "search/SearchDialogs.h"
#include "stockcount/U_Contagem_Balanco.h"

#include "platform/services/ComponentUnits.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace korva {

TF_Erro *F_Erro = nullptr;
QPointer<TF_Contagem_Balanco> F_Contagem_Balanco;

namespace module {

std::function<QDateTime()> LocalClock = [] { return QDateTime::currentDateTime(); };

namespace {

// The module's own application object and its hidden window: every window of the module is a
// child of that window and the data module a child of the object, so what is not released
// explicitly goes with them.
QObject *Application = nullptr;
QWidget *ApplicationWindow = nullptr;
bool Started = false;

void ensureApplicationWindow()
{
    if (!ApplicationWindow) {
        ApplicationWindow = new QWidget;
        ApplicationWindow->setObjectName("ApplicationWindow");
    }
}

template <class T>
void release(T *&object)
{
    T *o = object;
    object = nullptr;   // the reference is cleared before the object goes
    delete o;
}

} // namespace

void StartUp()
{
    if (Started)
        return;
    platform::ComponentUnits::initializeAll();
    Application = new QObject;
    Application->setObjectName("Application");
    ensureApplicationWindow();
    CreateSearchDialogs(ApplicationWindow);
    F_Erro = new TF_Erro(ApplicationWindow);
    new TDataModule_Library(Application);   // sets DataModule_Library
    RegistraListagens();
    Started = true;
}

void DBSync(void *, pg_conn *handle, void *)
{
    ensureApplicationWindow();
    platform::HandlerGuard::setHandler([](std::exception_ptr e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    });
    platform::Database &db = *DataModule_Library->Database1;
    db.closeDatasets();
    db.close();
    db.attach(handle);
    const QString linhas = ParametrosSessao();
    db.detach();
    db.setParams(linhas.isEmpty() ? QStringList() : linhas.split('\n'));
    db.attach(handle);

    bool ok = false;
    int idioma = db.param("LANGUAGE").trimmed().toInt(&ok);
    if (!ok)
        idioma = 1;
    DataModule_Library->siLangDispatcher_Main->setLanguage(idioma);
}

void ex_contagem_balanco(void *, bool modal)
{
    auto *window = new TF_Contagem_Balanco(ApplicationWindow);
    F_Contagem_Balanco = window;
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = LocalClock();
    const qint64 tolerance = qint64(ClockTolerance * 86400);   // seconds
    if (servidor.addSecs(-tolerance) > local || servidor.addSecs(tolerance) < local)
        platform::dialogs::messageDlg(QCoreApplication::translate("korva::module", ClockMessage),
                                      platform::DialogKind::Warning, platform::Ok);
    else
        window->exec();
    delete window;
}

void LibExit()
{
    // the error window goes: no handler may point at it afterwards
    platform::HandlerGuard::setHandler({});
    ReleaseSearchDialogs();
    release(F_Erro);
    TDataModule_Library *dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
    delete ApplicationWindow;   // with every window still open
    ApplicationWindow = nullptr;
    delete Application;
    Application = nullptr;
    // windows closed just before may wait for their deletion: it must not run after the
    // library is unloaded
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Started = false;
    SetListagens({});
    platform::ComponentUnits::finalizeAll();
}

void UnloadCheck()
{
    if (!platform::ComponentUnits::pendingFinalization())
        return;
    // the host is unloading us: no window can be shown any more
    std::fprintf(stderr, "%s\n", UnloadMessage);
    // the module's windows must not outlive its code
    if (QCoreApplication::instance())
        LibExit();
}

} // namespace module
} // namespace korva
