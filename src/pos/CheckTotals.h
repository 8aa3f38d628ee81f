#pragma once

#include <QString>

namespace fw {
class TDDSet;
}

namespace pos {

// The totals of a check: the header sums recomputed from the lines, the
// discount and service fields kept consistent with each other, and the
// calculated header fields. Stored totals are rounded to the currency's decimals.
class CheckTotals {
public:
    // Steps 1-4 (subtotal, line discounts, check discount, total); with `full`
    // also the food and drink split and the post of the header.
    static void recalc(fw::TDDSet& header, bool full);
    // After INDORAN, INDTOPLAM, SERVISORAN or SERVISTUTAR changed.
    static void fieldChanged(fw::TDDSet& header, const QString& field);
    static void calcFields(fw::TDDSet& header);
    static constexpr double Tolerance = 0.001;
};

} // namespace pos
