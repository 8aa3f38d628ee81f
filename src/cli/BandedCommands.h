#pragma once

#include "Context.h"

namespace cli {

// report run / report auto: banded reports without the screen, to a PDF file or a printer.
int bandedReport(Context& c, const QStringList& args);
extern const QString BandedUsage;

} // namespace cli
