#pragma once

#include "PreparedReport.h"

namespace output {

// Where a prepared banded report goes: a PDF file, a printer (a CUPS queue, "socket://HOST:PORT" or a device,
// the PDF sent as it is), or a folder as the next numbered PDF. Pages `first` … `last` (1-based; 0 for all).
class BandedOutput {
public:
    static QByteArray pdf(const PreparedReport& report, int first, int last, QString* error);
    // True only when the job reached the printer or the file was written. A folder or a plain file named as
    // the printer takes the job as the next numbered PDF in it (beside the file, named after it).
    // A CUPS queue converts the PDF for its printer.
    static bool toPrinter(const PreparedReport& report, const QString& printer, int first, int last,
                          QString* error);
    // `folder`/`base`-NNN.pdf with the first free NNN from 001; the file written in `written`.
    static bool toFolder(const PreparedReport& report, const QString& folder, const QString& base, int first,
                         int last, QString* error, QString* written = nullptr);
};

} // namespace output
