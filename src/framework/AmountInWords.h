#pragma once

#include <QString>

namespace fw {

// Amounts written in Turkish words, as invoices and receipts print them.
class AmountWords {
public:
    // The whole number in words, joined without blanks; empty for 0 and below.
    static QString NumberToWords(qint64 number);
    // "YALNIZ:" + lira + "TL-" + kuruş + "KR tur. "; the kuruş are rounded half
    // to even on the decimal value, and 100 kuruş carry into the lira.
    static QString AmountInWords(double amount);

    // The old and the new lira (1 YTL = 1,000,000 TL): to the new kuruş, half up.
    static double tlToYtl(qint64 tl);
    static double ytlToTl(double ytl) { return ytl * 1000000.0; }
};

inline QString NumberToWords(qint64 number) {
    return AmountWords::NumberToWords(number);
}
inline QString AmountInWords(double amount) {
    return AmountWords::AmountInWords(amount);
}

} // namespace fw
