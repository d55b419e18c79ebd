#pragma once
// The printed list of accounting inconsistencies: A4 portrait, Arial; a header with the title,
// the company and the period, column captions; one detail per inconsistency whose full error
// description wraps and makes the line grow; a footer with the banner, date and page.

#include "platform/report/ReportDefinition.h"

namespace korva {

platform::report::ReportDefinition RelatorioInconsistencias();

} // namespace korva
