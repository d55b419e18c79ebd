#pragma once
// Texts of the grids' and editors' own user interface (empty-list text, built-in menu items),
// read from a translation file. The file is an INI file:
//
//   [Languages]
//   Count=3
//   Language0=English
//   Language1=Português (Brasil)
//   Language2=Español
//   [Português (Brasil)]
//   grid.empty=<Nenhum registro>
//
// activate(index) selects the section of the language at that position; text() falls back to
// the built-in text for a key the active language does not have.

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

class Localizer {
public:
    static Localizer &instance();

    // Throws std::runtime_error when the file exists but cannot be read.
    void loadFromFile(const QString &path);
    QStringList languages() const { return m_languages; }
    bool activate(int index);           // false when there is no such language
    bool isActive() const { return m_active >= 0; }
    void reset();                        // built-in texts again

    QString text(const QString &key, const QString &builtIn) const;

private:
    QStringList m_languages;
    QHash<QString, QHash<QString, QString>> m_texts;   // language -> key -> text
    int m_active = -1;
};

} // namespace platform
