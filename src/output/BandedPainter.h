#pragma once

#include "PreparedReport.h"

class QPainter;

namespace output {

// Paints prepared pages: memos (fill, frame, text in DejaVu Sans at its size, aligned, wrapped or cut),
// lines and pictures. Needs a QGuiApplication (offscreen will do).
class BandedPainter {
public:
    // One page on a painter whose units are report units (1/96 inch).
    static void paint(QPainter& painter, const PreparedPage& page);
    // The pages `first` … `last` (1-based; 0 and 0 for all) into a PDF file; false with the reason.
    static bool toPdf(const PreparedReport& report, const QString& path, int first = 0, int last = 0,
                      QString* error = nullptr);
};

} // namespace output
