/*
 * Keeps the installed translators in step with the chosen language. setLanguage() removes the old
 * ones, loads Qt's catalog and then the application's, and announces the change. Catalogs and
 * folders are read only during that call, so they have to be added before it.
 */
#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    m_dirs << QCoreApplication::applicationDirPath();
}

LanguageDispatcher::~LanguageDispatcher()
{
    removeTranslators();
}

LanguageDispatcher &LanguageDispatcher::instance()
{
    // Owned by the application object and deleted with it, so the reference must not be used after
    // that.
    static LanguageDispatcher *d = new LanguageDispatcher(QCoreApplication::instance());
    return *d;
}

void LanguageDispatcher::addSearchDir(const QString &dir)
{
    // Removing it first means that adding a known folder again moves it to the front without a
    // duplicate.
    m_dirs.removeAll(dir);
    m_dirs.prepend(dir);
}

void LanguageDispatcher::addCatalog(const QString &baseName)
{
    if (!m_catalogs.contains(baseName))
        m_catalogs << baseName;
}

QString LanguageDispatcher::suffix(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("es");
    case English: return QStringLiteral("en");
    default: return QStringLiteral("pt");
    }
}

void LanguageDispatcher::removeTranslators()
{
    // Uninstalled before being destroyed. The check matters when the dispatcher is deleted during
    // the application's own destruction.
    for (auto &t : m_translators)
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(t.get());
    m_translators.clear();
}

bool LanguageDispatcher::setLanguage(int language)
{
    // Also keeps the index into qtLocale below within range.
    if (language < Portuguese || language > English)
        return false;
    removeTranslators();
    // Qt's own texts (an edit's context menu, the standard dialogs), when Qt's catalogs are
    // installed; their absence leaves those texts in English and is not an error.
    if (!m_qtCatalog.isEmpty()) {
        // Indexed by language number, with entry 0 unused: language 2 picks "es" and loads
        // qtbase_es.
        static const char *const qtLocale[] = {"", "pt_BR", "es", "en"};
        auto t = std::make_unique<QTranslator>();
        if (t->load(m_qtCatalog + QLatin1Char('_') + QLatin1String(qtLocale[language]),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t.get());
            m_translators.push_back(std::move(t));
        }
    }
    bool allFound = true;
    if (language != Portuguese) {
        for (const QString &catalog : m_catalogs) {
            auto t = std::make_unique<QTranslator>();
            bool found = false;
            // The first folder holding the catalog wins. Qt asks the latest installed translator
            // first, so these take precedence over Qt's own catalog.
            for (const QString &dir : m_dirs)
                if ((found = t->load(catalog + QLatin1Char('_') + suffix(language), dir)))
                    break;
            if (found) {
                QCoreApplication::installTranslator(t.get());
                m_translators.push_back(std::move(t));
            } else {
                // A missing catalog does not stop the others from loading.
                allFound = false;
            }
        }
    }
    // Installing or removing a translator already made Qt send LanguageChange to the widgets.
    m_language = language;
    emit languageChanged(language);
    return allFound;
}

} // namespace platform
