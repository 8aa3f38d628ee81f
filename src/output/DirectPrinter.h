#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace output {

// Direct ("DOS") printing of text lines on a receipt or dot-matrix printer:
// condensed mode, the printer's code page, pages with form feeds and the two
// header lines repeated on every page, then the raw bytes to the printer.
class DirectPrinter {
public:
    // The bytes a job sends, as the work file holds them.
    static QByteArray prepare(const QStringList& lines, const QString& header1, const QString& header2);
    // Writes the work file in Temp/ and sends it; false (with the message shown) when nothing was printed.
    static bool DirectPrint(const QStringList& lines, const QString& header1, const QString& header2,
                            const QString& printer);
    // A line in the printer's code page (CP857 unless set otherwise); printer bytes stay as they are.
    static QByteArray encodeLine(const QString& line);
};

} // namespace output
