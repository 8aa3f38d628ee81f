#pragma once

#include "BandedDesign.h"

#include <QStringList>

namespace fw {
class TDDSet;
}

namespace output {

// The banded list a text template becomes on the screen ("Ekran II"): its title and columns read from the
// template above the first query marker, then laid on the base design (Sablon.FR3) scaled to the page.
class AutoBandedList {
public:
    struct Column {
        QString title, field;
        bool right = false;
        QString format; // "###,###", "###,###.##", …
        int width = 0;  // the placeholder's bracket span
        bool totalled = false;
    };
    struct Scan {
        QString title;
        QList<Column> columns; // at most 51
        QString groupField;
        int dropped = 0; // placeholders past the 51st
    };
    static constexpr int MostColumns = 51;

    // A list's title line: upper-cased as Turkish, it holds "LİSTESİ", "RAPORU", "LIST", "REPORT" or their
    // spaced forms (the report definitions take their title by the same words).
    static bool isListTitle(const QString& line);

    // `data`: the list's rows, for a placeholder that names a field by its position ([.03]).
    static Scan scan(const QStringList& lines, const fw::TDDSet* data);
    // Landscape past 139 characters; the factor that brings the widths (and a 3-unit gap between columns)
    // to 718 units across a portrait page or 1060 across a landscape one.
    static double scale(const Scan& scan, bool* landscape);
    // The base design with the group, the page, the header objects and the columns (a title in Header1, the
    // field in MasterData1, a sum in Footer1 and in GroupFooter1 for a totalled column).
    static BandedDesign design(const BandedDesign& base, const Scan& scan, const fw::TDDSet* data,
                               const QString& userCode, const QString& conditions,
                               const QString& companyName);
};

} // namespace output
