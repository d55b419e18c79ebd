/*
 * Swaps the captions of a window's actions and buttons when the dispatcher announces a language.
 * AddCaption stores the texts under the component's object name, and Apply looks each name up
 * again, so a component deleted since then is skipped instead of being reached through a stale
 * pointer. The window owns this object, which is destroyed with it.
 */
#include "SiLang.h"

#include "data/U_Datamodule_Library.h"
#include "platform/services/LanguageDispatcher.h"

#include <QAbstractButton>
#include <QAction>

namespace korva {

namespace {

QString captionOf(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    return {};
}

void setCaption(QObject *o, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(o))
        a->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(text);
}

} // namespace

SiLang::SiLang(QObject *window, const QString &objectName, platform::LanguageDispatcher *dispatcher)
    : QObject(window), m_window(window)
{
    setObjectName(objectName);
    if (!dispatcher)
        dispatcher = DataModule_Library ? DataModule_Library->siLangDispatcher_Main
                                        : &platform::LanguageDispatcher::instance();
    m_dispatcher = dispatcher;
    connect(dispatcher, &platform::LanguageDispatcher::languageChanged, this, &SiLang::Apply);
}

QObject *SiLang::find(const QString &component) const
{
    return m_window->findChild<QObject *>(component);
}

void SiLang::AddCaption(const QString &component, const QString &spanish, const QString &english)
{
    QObject *o = find(component);
    // Call this while the Portuguese caption still shows: it is read from the component itself,
    // and a second call under the same name replaces the stored entry.
    m_captions.insert(component, {o ? captionOf(o) : QString(), spanish, english});
    // A window built while another language is active gets its translation at once, without
    // waiting for the next languageChanged.
    if (m_dispatcher && o)
        Apply(m_dispatcher->language());
}

void SiLang::Apply(int language)
{
    for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) {
        QObject *o = find(it.key());
        if (!o)
            continue;
        const Captions &c = it.value();
        const QString &text = language == platform::LanguageDispatcher::Spanish ? c.es
                            : language == platform::LanguageDispatcher::English ? c.en
                                                                                : c.pt;
        setCaption(o, text.isEmpty() ? c.pt : text);
    }
}

} // namespace korva
