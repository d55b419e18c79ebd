// Display masks: Brazilian number and date forms whatever the machine's locale.

#include "platform/report/ReportMask.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QtTest>

using platform::report::ReportMask;

// Checks how ReportMask turns a QVariant and a mask into printed text, and a mask into a
// spreadsheet format code. Qt Test runs each function ending in _data first, then the slot of the
// same name once per row, which fetches its columns by name and makes one comparison. The English
// default locale set at the start stays in force throughout, so Brazilian output here cannot come
// from the default locale.
class TestReportMask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A machine in English must still print 1.234,500.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The value column is a QVariant so that one table can mix numbers, text, dates, typed nulls
    // and an invalid value.
    void format_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");

        QTest::newRow("quantity") << QVariant(1234.5) << ",0.000" << "1.234,500";
        QTest::newRow("quantity millions") << QVariant(1234567.891) << ",0.000" << "1.234.567,891";
        // 12.3 has no thousands, so no point appears, while the three zeros after the mask's point
        // still pad it to 12,300.
        QTest::newRow("quantity below thousand") << QVariant(12.3) << ",0.000" << "12,300";
        QTest::newRow("quantity negative") << QVariant(-1234.5) << ",0.000" << "-1.234,500";
        QTest::newRow("quantity of an integer") << QVariant(qlonglong(7)) << ",0.000" << "7,000";
        QTest::newRow("value rounds") << QVariant(1234.567) << ",0.00" << "1.234,57";
        // Rounding has to come before grouping: 999.999 becomes 1000.00 and then gains its
        // thousands point.
        QTest::newRow("value carries into thousands") << QVariant(999.999) << ",0.00" << "1.000,00";
        QTest::newRow("value zero") << QVariant(0.0) << ",0.00" << "0,00";
        QTest::newRow("value fraction") << QVariant(0.5) << ",0.00" << "0,50";
        // The sign depends on the rounded digits: -0.001 at two decimals is 0.00, which prints
        // without a minus.
        QTest::newRow("negative rounding to zero has no sign") << QVariant(-0.001) << ",0.00" << "0,00";
        QTest::newRow("value negative") << QVariant(-0.75) << ",0.00" << "-0,75";
        QTest::newRow("count") << QVariant(qlonglong(1234)) << "0" << "1234";
        QTest::newRow("integer mask rounds") << QVariant(2.6) << "0" << "3";
        QTest::newRow("integer mask negative") << QVariant(-15) << "0" << "-15";
        QTest::newRow("pattern with hashes") << QVariant(1234.5) << "#,##0.00" << "1.234,50";
        QTest::newRow("optional decimals") << QVariant(2.5) << "0.##" << "2,5";
        QTest::newRow("literal prefix") << QVariant(1234) << "Total:,0" << "Total:1.234";
        // The part after the semicolon formats negatives and brings its own parentheses, so the
        // minus is dropped.
        QTest::newRow("negative section") << QVariant(-5.0) << ",0.00;(,0.00)" << "(5,00)";
        QTest::newRow("numeric text takes a numeric mask") << QVariant(QStringLiteral("1234.5")) << ",0.000"
                                                           << "1.234,500";
        // A null double would convert to 0 and print 0,000; the blank result shows that null is
        // tested before conversion.
        QTest::newRow("null number") << QVariant(QMetaType(QMetaType::Double)) << ",0.000" << "";
        QTest::newRow("invalid") << QVariant() << ",0.00" << "";
        QTest::newRow("null date") << QVariant(QMetaType(QMetaType::QDate)) << "dd/mm/yyyy" << "";
        QTest::newRow("number without mask") << QVariant(1234.5) << "" << "1234,5";
        QTest::newRow("text") << QVariant(QStringLiteral("PARAFUSO 3/8")) << "" << "PARAFUSO 3/8";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "dd/mm/yyyy" << "05/03/2024";
        QTest::newRow("date without mask") << QVariant(QDate(2024, 3, 5)) << "" << "05/03/2024";
        QTest::newRow("date-time with minutes as nn")
            << QVariant(QDateTime(QDate(2024, 12, 31), QTime(14, 7, 9))) << "dd/mm/yyyy hh:nn" << "31/12/2024 14:07";
        // The month is 12 and the minute 7, so reading mm as the month would give 14:12:09.
        QTest::newRow("mm after hours means minutes")
            << QVariant(QDateTime(QDate(2024, 12, 31), QTime(14, 7, 9))) << "hh:mm:ss" << "14:07:09";
        QTest::newRow("date-time without mask")
            << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))) << "" << "02/01/2024 03:04:05";
    }

    void format()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(ReportMask::format(value, mask), expected);
    }

    // The expected codes keep the comma for thousands and the point for decimals, unlike the
    // printed text. An empty mask and a date mask both give General.
    void spreadsheetFormat_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quantity") << ",0.000" << "#,##0.000";
        QTest::newRow("value") << ",0.00" << "#,##0.00";
        QTest::newRow("count") << "0" << "0";
        QTest::newRow("none") << "" << "General";
        QTest::newRow("date") << "dd/mm/yyyy" << "General";
    }

    void spreadsheetFormat()
    {
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(ReportMask::spreadsheetFormat(mask), expected);
    }
};

QTEST_APPLESS_MAIN(TestReportMask)
#include "tst_report_mask.moc"
