// Every text the sources mark for translation has a finished translation in each catalog, and
// the translation keeps what the program relies on: one accelerator where the source has one,
// the same %n placeholders, no accelerator where the source has none.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context, source, translation;
    bool unfinished = false;
};

// An unreadable file gives an empty list. Malformed XML ends the loop, because atEnd() is also
// true after an error, and what was read up to there is returned. A context name is kept until the
// next one, since it stands once ahead of its messages.
QList<Message> readCatalog(const QString &path)
{
    QList<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message"))
            m = Message{context, {}, {}, false};
        else if (name == QLatin1String("source"))
            m.source = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            // The attributes have to be read first: readElementText() moves the reader on to the
            // end tag, where they are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            m.unfinished = type == QLatin1String("unfinished");
            m.translation = xml.readElementText();
            // The message is stored when its translation is met, relying on the source text coming
            // before it. Entries for texts that left the sources are dropped.
            if (type != QLatin1String("vanished") && type != QLatin1String("obsolete"))
                out << m;
        }
    }
    return out;
}

// The accelerators of a caption: "&x" marks, not "&&".
int accelerators(const QString &s)
{
    int n = 0;
    // Stops one short of the end, so s[i + 1] is valid and a trailing "&" counts for nothing. In
    // "P&&D &Sair" the first pair is skipped as a literal ampersand and "&S" counts, giving 1; "A
    // & B" gives 0.
    for (int i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != QLatin1Char('&'))
            continue;
        if (s[i + 1] == QLatin1Char('&'))
            ++i;
        else if (s[i + 1] != QLatin1Char(' '))
            ++n;
    }
    return n;
}

QStringList placeholders(const QString &s)
{
    QStringList l;
    // "%L1" and "%1" take the same argument, so the L is removed before comparing.
    static const QRegularExpression re(QStringLiteral("%L?\\d"));
    for (auto it = re.globalMatch(s); it.hasNext();)
        l << it.next().captured().remove(QLatin1Char('L'));
    // Sorting lets a translation reorder its arguments: "%2 de %1" equals "%1 of %2". Repeats are
    // kept, so using %1 twice differs from using it once.
    l.sort();
    return l;
}

} // namespace

class TestCatalogos : public QObject {
    Q_OBJECT
private slots:
    void catalogo_data()
    {
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<QString>("language");
        // The specification reads "name=dir,dir|name=dir". An entry "app=src/a,src/b" gives the
        // rows app_es and app_en, both with those two directories.
        for (const QString &spec : QStringLiteral(KORVA_CATALOG_SPECS).split(QLatin1Char('|'))) {
            const QString catalog = spec.section(QLatin1Char('='), 0, 0);
            const QStringList dirs = spec.section(QLatin1Char('='), 1).split(QLatin1Char(','));
            for (const char *lang : {"es", "en"})
                QTest::addRow("%s_%s", qPrintable(catalog), lang) << catalog << dirs << QString::fromLatin1(lang);
        }
    }

    void catalogo()
    {
        QFETCH(QString, catalog);
        QFETCH(QStringList, dirs);
        QFETCH(QString, language);
        const QDir top(QStringLiteral(KORVA_SOURCE_DIR));
        const QString committed = top.filePath(QStringLiteral("translations/%1_%2.ts").arg(catalog, language));
        QVERIFY2(QFile::exists(committed), qPrintable(committed));

        // The committed catalog brought up to date with the sources, in a scratch copy.
        QTemporaryDir tmp;
        const QString ts = tmp.filePath(QFileInfo(committed).fileName());
        QVERIFY(QFile::copy(committed, ts));
        // With -no-obsolete the copy keeps only texts still in the sources, and texts new to the
        // sources come in as unfinished. The copy therefore shows both kinds of drift.
        QStringList args{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                         QStringLiteral("-no-obsolete"), QStringLiteral("-I"), top.filePath(QStringLiteral("src"))};
        for (const QString &d : dirs)
            args << top.filePath(d);
        args << QStringLiteral("-ts") << ts;
        QProcess lupdate;
        // Error output is merged in, so the failure message below includes what the tool wrote
        // there.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(KORVA_LUPDATE), args);
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        const QList<Message> messages = readCatalog(ts);
        // Without this, a catalog that could not be read would pass, having no message to fault.
        QVERIFY(!messages.isEmpty());
        // Faults are collected and reported together, so one run lists them all.
        QStringList faults;
        for (const Message &m : messages) {
            const QString where = m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
            if (m.unfinished || m.translation.isEmpty()) {
                faults << where + QStringLiteral(" has no translation");
                // With no translation to compare, the checks below would only add more faults for
                // the same text.
                continue;
            }
            // Only the number is compared, so a translation may put its accelerator on another
            // letter.
            if (accelerators(m.source) != accelerators(m.translation))
                faults << where + QStringLiteral(" -> \"") + m.translation + QStringLiteral("\": accelerators differ");
            if (placeholders(m.source) != placeholders(m.translation))
                faults << where + QStringLiteral(" -> \"") + m.translation + QStringLiteral("\": placeholders differ");
        }
        // The committed file itself is current: nothing the sources no longer use.
        const QList<Message> stored = readCatalog(committed);
        // Obsolete entries were removed from the copy but not from the committed file, so
        // leftovers there make its count larger.
        if (stored.size() != messages.size())
            faults << QStringLiteral("%1 holds %2 texts, the sources have %3: run the korva_lupdate target")
                          .arg(committed).arg(stored.size()).arg(messages.size());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Only files and a child process are involved, so no GUI application is created and no display is
// needed.
QTEST_GUILESS_MAIN(TestCatalogos)
#include "tst_catalogos.moc"
