#pragma once
// The language of the windows under test: the compiled catalogs of the build (KORVA_CATALOG_DIR,
// set for every suite) on a dispatcher, the language chosen, and the language-change events Qt
// posts delivered, so that every open window has retranslated when usaIdioma returns.
//
//   usaIdioma(*DataModule_Library->siLangDispatcher_Main, 2);   // the module's windows
//   usaIdioma(platform::LanguageDispatcher::instance(), 3, {"korva_platform"});   // without the module
//
// aceleradoresRepetidos lists the accelerator letters that two visible buttons of a window
// share, and those that two items of one of its menus share.

#include "platform/services/LanguageDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

inline void usaIdioma(platform::LanguageDispatcher &dispatcher, int language, const QStringList &catalogs = {})
{
    dispatcher.addSearchDir(QStringLiteral(KORVA_CATALOG_DIR));
    for (const QString &c : catalogs)
        dispatcher.addCatalog(c);
    QVERIFY2(dispatcher.setLanguage(language), "a catalog of the language is missing");
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
    }
}

inline QChar aceleradorDe(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

inline QStringList aceleradoresRepetidos(QWidget *window)
{
    QStringList out;
    QHash<QChar, QString> buttons;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const QChar c = aceleradorDe(b->text());
        if (c.isNull() || !b->isVisibleTo(window))
            continue;
        if (buttons.contains(c))
            out << QStringLiteral("\"%1\" / \"%2\"").arg(buttons.value(c), b->text());
        buttons.insert(c, b->text());
    }
    for (QMenu *m : window->findChildren<QMenu *>()) {
        QHash<QChar, QString> items;
        for (QAction *a : m->actions()) {
            const QChar c = aceleradorDe(a->text());
            if (c.isNull() || !a->isVisible())
                continue;
            if (items.contains(c))
                out << QStringLiteral("\"%1\" / \"%2\"").arg(items.value(c), a->text());
            items.insert(c, a->text());
        }
    }
    return out;
}
