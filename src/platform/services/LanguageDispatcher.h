#pragma once
// Switches the application's language: 1 Portuguese (the texts in the code), 2 Spanish,
// 3 English. For each catalog added ("korva" reads korva_es.qm / korva_en.qm from the search
// path) a QTranslator is installed; Portuguese removes them (Qt's own catalog, below, is loaded
// for every language). Qt then sends every widget a LanguageChange event (posted; windows
// retranslate in changeEvent), and languageChanged() is emitted at once for objects that are
// not widgets.

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace platform {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    // The dispatcher of the application (created on first use).
    static LanguageDispatcher &instance();

    void setSearchPath(const QStringList &dirs) { m_dirs = dirs; }
    void addSearchDir(const QString &dir);      // searched before the others
    QStringList searchPath() const { return m_dirs; }
    void addCatalog(const QString &baseName);   // takes effect at the next setLanguage()
    // Qt's own catalog in Qt's translation folder ("qtbase": qtbase_pt_BR, qtbase_es,
    // qtbase_en), for every language including Portuguese; empty: none.
    void setQtCatalog(const QString &baseName) { m_qtCatalog = baseName; }

    int language() const { return m_language; }
    // False for a number other than 1, 2, 3 (the language stays) or when a catalog of the
    // language was not found (the language changes; those texts stay Portuguese).
    bool setLanguage(int language);
    static QString suffix(int language);   // "pt", "es", "en"

signals:
    void languageChanged(int language);

private:
    void removeTranslators();
    QStringList m_dirs, m_catalogs;
    QString m_qtCatalog = QStringLiteral("qtbase");
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    int m_language = Portuguese;
};

} // namespace platform
