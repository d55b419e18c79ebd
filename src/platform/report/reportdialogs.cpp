/*
 * Puts Qt's standard save, print and message dialogs behind the report dialog methods, each shown
 * over the given parent.
 */
#include "reportdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace korva::report {

QString QtReportDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                                      const QStringList &filters, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filters.join(QStringLiteral(";;")),
                                        selectedFilter);
}

// The dialog writes the user's choices into the caller's printer, which must outlive the call. The
// range offered runs from 1 to pageCount.
bool QtReportDialogs::choosePrinter(QWidget *parent, QPrinter &printer, int pageCount)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

void QtReportDialogs::showError(QWidget *parent, const QString &message)
{
    QMessageBox::critical(parent, QStringLiteral(".:: Erro ::."), message);
}

} // namespace korva::report
