#pragma once
// The dialogs the report preview opens, behind an interface so that tests (or a caller with
// its own dialogs) can answer them without a modal loop.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace platform::report {

class ReportDialogs
{
public:
    virtual ~ReportDialogs() = default;

    // The file to save to, or an empty text when cancelled. `filters` in order of preference;
    // `selectedFilter` comes in as the default one and goes out as the one chosen.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                                 const QStringList &filters, QString *selectedFilter) = 0;
    // Lets the user pick printer and page range (1..pageCount); false when cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer, int pageCount) = 0;
    virtual void showError(QWidget *parent, const QString &message) = 0;
};

// The standard Qt dialogs.
class QtReportDialogs : public ReportDialogs
{
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                         const QStringList &filters, QString *selectedFilter) override;
    bool choosePrinter(QWidget *parent, QPrinter &printer, int pageCount) override;
    void showError(QWidget *parent, const QString &message) override;
};

} // namespace platform::report
