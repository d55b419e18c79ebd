#pragma once
// A window's language component: the captions of some of its components in Spanish and
// English, switched with the module's language dispatcher (1 Portuguese, 2 Spanish,
// 3 English). Components without a translation keep their Portuguese caption.

#include <QHash>
#include <QObject>
#include <QPointer>

namespace platform { class LanguageDispatcher; }

namespace korva {

class SiLang : public QObject {
    Q_OBJECT
public:
    // Attached to `dispatcher` (the module's siLangDispatcher_Main when null and the data module
    // exists, else the application's).
    SiLang(QObject *window, const QString &objectName, platform::LanguageDispatcher *dispatcher = nullptr);

    // The component's caption as it is now is its Portuguese caption.
    void AddCaption(const QString &component, const QString &spanish, const QString &english);
    // Shows the captions of that language.
    void Apply(int language);

private:
    struct Captions {
        QString pt, es, en;
    };
    QObject *find(const QString &component) const;

    QObject *m_window;
    QPointer<platform::LanguageDispatcher> m_dispatcher;
    QHash<QString, Captions> m_captions;
};

} // namespace korva
