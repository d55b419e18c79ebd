#include "U_Datamodule_Library.h"
#include "ModuleConfig.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <stdexcept>

namespace korva {

namespace {

// The module's own connection works as the ERP's role, with the ERP's session settings.
const QStringList SqlSetRole = platform::sqlLines(uR"(
SET ROLE KORVA_USER)");

const QStringList SqlSetNlsParameters = platform::sqlLines(uR"(
CALL KORVA.SET_NLS_PARAMETERS())");

// A statement of the module waits a few seconds at most for a lock another session holds: a
// save behind another user's finalisation (whose success message keeps its transaction open)
// is told so, and may be tried again, instead of freezing the window for as long as that
// message stays up. The count routines set the same limit for themselves.
const QString SqlLimiteDeEspera = QStringLiteral("SET lock_timeout = '5s'");

// Read before the session's own settings are known (its search path among them): no DUAL.
const QStringList SqlEmpresaDaSessao = platform::sqlLines(uR"(
SELECT PKG_KORVA.GET_EMPRESA() EMPRESA)");

const QStringList SqlSetEmpresa = platform::sqlLines(uR"(
CALL PKG_KORVA.SET_EMPRESA(:empresa))");

} // namespace

TDataModule_Library *DataModule_Library = nullptr;

platform::Database &Data_Base()
{
    if (!DataModule_Library)
        throw std::logic_error("the data module does not exist (module not started or already released)");
    return *DataModule_Library->Database1;
}

const QStringList TDataModule_Library::Catalogs = {
    QStringLiteral("korva_platform"), QStringLiteral("korva_framework"), QStringLiteral("korva_stockcount")};

QString TDataModule_Library::ModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&TDataModule_Library::ModuleFolder), &info) == 0 || !info.dli_fname)
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner),
      Database1(new platform::Database(this)),
      siLangDispatcher_Main(new platform::LanguageDispatcher(this)),
      cxLocalizer(platform::Localizer::instance())
{
    setObjectName("DataModule_Library");
    Database1->setObjectName("Database1");
    siLangDispatcher_Main->setObjectName("siLangDispatcher_Main");
    siLangDispatcher_Main->addSearchDir(ModuleFolder());
    for (const QString &catalog : Catalogs)
        siLangDispatcher_Main->addCatalog(catalog);

    const ModuleConfig config = ModuleConfig::load();
    Database1->setParams(config.connectionParams());
    Database1->afterConnect = [this](platform::Database &db) { Database1AfterConnect(db); };
    // every connection the module works on, its own or the host's it is handed
    connect(Database1, &platform::Database::connected, this, [this] { platform::HandlerGuard::run([this] { AjustaSessao(); }); });
    DataModule_Library = this;
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    cxLocalizer.reset();
    if (DataModule_Library == this)
        DataModule_Library = nullptr;
}

// The grids' own texts, from the file beside the host executable, in the file's second language.
// A file that exists but cannot be read is reported; the module goes on with built-in texts.
void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(TranslationFile));
    if (!QFileInfo::exists(path))
        return;
    platform::HandlerGuard::run([&] {
        cxLocalizer.loadFromFile(path);
        cxLocalizer.activate(1);
    });
}

// Session set-up of a connection the module opened itself (not of the host's connection).
// A database role has no password of its own here: the role's password is that of the
// korva_user account the module logs in with (configuration), so this only sets the role.
void TDataModule_Library::Database1AfterConnect(platform::Database &database)
{
    platform::Query q(&database);
    q.setSql(SqlSetRole);
    q.execSql();

    q.setSql(SqlSetNlsParameters);
    q.execSql();

    bool ok = false;
    double empresa = database.param("DEFAULT COMPANY").trimmed().replace(',', '.').toDouble(&ok);
    if (!ok)
        empresa = 1;
    q.setSql(SqlSetEmpresa);
    q.param("empresa").setAsFloat(empresa);
    q.execSql();
    m_empresa = empresa;
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    platform::Query q(&Data_Base());
    q.setSql(SqlSetEmpresa);
    q.param("empresa").setAsFloat(empresa);
    q.execSql();
    m_empresa = empresa;
}

void TDataModule_Library::AjustaSessao()
{
    Database1->execute(SqlLimiteDeEspera);
    platform::Query q(Database1);
    q.setSql(SqlEmpresaDaSessao);
    q.open();
    const platform::Field &empresa = q.fieldByName(QStringLiteral("EMPRESA"));
    if (!empresa.isNull()) {
        m_empresa = empresa.asFloat();   // as the host or the after-connect step set it
        return;
    }
    if (!m_empresa)
        return;   // a session not set up yet: its after-connect step does it
    q.close();
    q.setSql(SqlSetNlsParameters);
    q.execSql();
    SetEmpresa(*m_empresa);
}

} // namespace korva
