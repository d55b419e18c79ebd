/*
 * Writes the report to a PDF file in three steps: refuse an empty report, probe the file, then let
 * ReportPainter::render() paint the pages on a QPdfWriter.
 */
#include "ReportPdfWriter.h"

#include "ReportPainter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>

namespace platform::report {

bool ReportPdfWriter::write(const ReportDocument &document, const QString &fileName, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (document.isEmpty())
        return fail(QCoreApplication::translate("platform::report::ReportPdfWriter", "O relatório não tem páginas."));
    {
        // QPdfWriter reports no open error of its own: check that the file can be created.
        QFile probe(fileName);
        // Opening write-only creates the file or empties an existing one. The block closes the
        // probe before QPdfWriter uses the same name.
        if (!probe.open(QIODevice::WriteOnly))
            return fail(QCoreApplication::translate("platform::report::ReportPdfWriter", "Não foi possível gravar o arquivo %1: %2")
                            .arg(fileName, probe.errorString()));
    }
    QPdfWriter writer(fileName);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Korva"));
    // Resolution and layout must be set before render() starts painting; it reads the resolution
    // for its scale, here 1200 / 96 = 12.5 device units per report px.
    writer.setResolution(1200);
    writer.setPageLayout(document.pageLayout);
    if (!ReportPainter::render(document, writer))
        return fail(QCoreApplication::translate("platform::report::ReportPdfWriter", "Não foi possível gravar o arquivo %1.")
                        .arg(fileName));
    return true;
}

} // namespace platform::report
