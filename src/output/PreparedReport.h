#pragma once

#include "BandedDesign.h"

#include <QList>
#include <QSizeF>

namespace output {

// One object placed on a prepared page: its look from the design, where it stands on the page (report
// units from the paper's corner, margins included) and its text with every expression filled.
struct PreparedItem {
    BandedObject look;
    QRectF rect;
    QString text;
};

struct PreparedPage {
    QSizeF size; // the paper in report units, as it lies (landscape: wider than high)
    bool landscape = false;
    QList<PreparedItem> items;
    // The page's text from top to bottom, left to right, a line per row of items (tests and text output).
    QStringList lines() const;
};

// What preparing a design over its data gives: the pages as they will print.
struct PreparedReport {
    QList<PreparedPage> pages;
};

} // namespace output
