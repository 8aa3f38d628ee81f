#pragma once

#include <QString>

namespace fw {

// Amounts of money. They travel as doubles (the tables store FLOAT), but are
// rounded to the currency's decimals wherever they are stored as a total or
// compared, and compared in whole minor units, never as raw doubles.
class Money {
public:
    // Half away from zero, to `decimals` places (StdDecimals when negative).
    static double round(double amount, int decimals = -1);
    // Half to even, as the currency totals of a check are shown.
    static double roundHalfEven(double amount, int decimals);
    // The amount in minor units (cents) at `decimals` places.
    static qint64 minorUnits(double amount, int decimals = -1);
    static bool same(double a, double b, int decimals = -1) {
        return minorUnits(a, decimals) == minorUnits(b, decimals);
    }
    static bool isZero(double amount, int decimals = -1) { return minorUnits(amount, decimals) == 0; }
    // "1.234,50": Turkish grouping and decimal comma, as printed and shown.
    static QString format(double amount, int decimals = 2);
    // An amount typed the Turkish way ("1.234,50", "100,5", "100") whatever the machine's
    // locale; empty text is 0. False in `ok` when it is not an amount.
    static double parse(const QString& text, bool* ok = nullptr);
};

} // namespace fw
