#pragma once
// The module's one non-visual container: the connection every query runs on ("Data_Base"),
// the language dispatcher of the windows and the localizer of the grids' own texts.

#include "platform/dataset/Database.h"
#include "platform/services/LanguageDispatcher.h"
#include "platform/services/Localizer.h"

#include <QObject>

#include <optional>

namespace korva {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    static constexpr char DatabaseName[] = "Data_Base";
    static constexpr char TranslationFile[] = "traducaodevexpress.ini";
    // The module's translation catalogs (<catalog>_es.qm, <catalog>_en.qm), read from the folder
    // of the library that holds the module.
    static const QStringList Catalogs;
    static QString ModuleFolder();

    platform::Database *Database1;
    platform::LanguageDispatcher *siLangDispatcher_Main;
    platform::Localizer &cxLocalizer;

    void DataModuleCreate();
    void Database1AfterConnect(platform::Database &database);
    void SetEmpresa(double empresa);

private:
    // What every session the module works on needs, run whenever one is connected: a limit to
    // lock waits; and, for a session connected again after the server ended it (it lost what
    // was set), the national-language settings and the company the module was working in.
    void AjustaSessao();
    std::optional<double> m_empresa;   // the session's company, once known
};

// The instance, set while the module lives (start-up to LibExit).
extern TDataModule_Library *DataModule_Library;

// The connection behind the alias "Data_Base": every query of the module runs on it.
platform::Database &Data_Base();

} // namespace korva
