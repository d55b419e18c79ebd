/*
 * Reads a whole translation file into memory and looks texts up in the section of the active
 * language. Loading leaves no language active; activate() must follow before text() returns
 * anything but the built-in texts.
 */
#include "Localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace platform {

Localizer &Localizer::instance()
{
    static Localizer localizer;
    return localizer;
}

void Localizer::loadFromFile(const QString &path)
{
    // QSettings treats a missing file as empty, not as an error, so the file is opened once
    // beforehand to obtain a reason.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        throw std::runtime_error(QCoreApplication::translate("platform::Localizer", "Não foi possível ler o arquivo de tradução \"%1\": %2")
                                     .arg(path, probe.errorString()).toStdString());
    probe.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(QCoreApplication::translate("platform::Localizer", "O arquivo de tradução \"%1\" está corrompido.")
                                     .arg(path).toStdString());

    // Both checks come before this, so a failed load keeps the old texts. The reset stops the
    // active index from pointing into the replaced list.
    reset();
    m_languages.clear();
    m_texts.clear();
    // A missing count reads as 0 and yields no languages.
    const int count = ini.value("Languages/Count").toInt();
    for (int i = 0; i < count; ++i)
        m_languages << ini.value(QStringLiteral("Languages/Language%1").arg(i)).toString();
    for (const QString &language : std::as_const(m_languages)) {
        ini.beginGroup(language);
        QHash<QString, QString> &texts = m_texts[language];
        for (const QString &key : ini.childKeys())
            texts.insert(key, ini.value(key).toString());
        ini.endGroup();
    }
}

bool Localizer::activate(int index)
{
    if (index < 0 || index >= m_languages.size())
        return false;
    m_active = index;
    return true;
}

void Localizer::reset() { m_active = -1; }

QString Localizer::text(const QString &key, const QString &builtIn) const
{
    if (m_active < 0)
        return builtIn;
    // The index is valid because activate() checks it and loading resets it.
    return m_texts.value(m_languages.at(m_active)).value(key, builtIn);
}

} // namespace platform
