/*
 * Answers the preview's questions with modal dialogs: Qt's own for the file and the printer, the
 * application's dialog service for errors.
 */
#include "ReportDialogs.h"

#include "platform/services/DialogService.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::report {

QString QtReportDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                                      const QStringList &filters, QString *selectedFilter)
{
    // Qt expects the filters as one string separated by ";;", and returns a null string on cancel.
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filters.join(QStringLiteral(";;")),
                                        selectedFilter);
}

bool QtReportDialogs::choosePrinter(QWidget *parent, QPrinter &printer, int pageCount)
{
    // The dialog works on the caller's printer, so the accepted printer and page range are found
    // there afterwards.
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

// Through the dialog service as every message of the module: its title and button translated.
void QtReportDialogs::showError(QWidget *, const QString &message)
{
    platform::dialogs::messageBox(message, platform::dialogs::TitleError, platform::DialogKind::Error, platform::Ok);
}

} // namespace platform::report
