/*
 * Rounds amounts by scaling them with a power of ten, and converts them to and from Turkish number
 * text.
 */
#include "Money.h"

#include "AppContext.h"

#include <QLocale>
#include <cmath>

namespace fw {

namespace {

int placesOf(int decimals) {
    return decimals < 0 ? App().StdDecimals : decimals;
}

// The scaled amount, nudged by a relative hair so that a value such as 1.005,
// stored as 1.00499999…, rounds as written.
double scaled(double amount, int places) {
    // For 1.005 at 2 places the product is just under 100.5; the nudge of about 1e-10 lifts it
    // over, so round() gives 101 and then 1.01.
    const double s = amount * std::pow(10.0, places);
    return s + (s >= 0 ? 1 : -1) * std::abs(s) * 1e-12;
}

} // namespace

double Money::round(double amount, int decimals) {
    const int places = placesOf(decimals);
    return std::round(scaled(amount, places)) / std::pow(10.0, places);
}

double Money::roundHalfEven(double amount, int decimals) {
    const double s = scaled(amount, decimals);
    double r = std::round(s);
    // The window of 1e-9 leaves room for the nudge from scaled(): 0.125 at 2 places gives 12.5,
    // then 2 * round(6.25) = 12, so 0.12, while 0.135 gives 14, so 0.14.
    if (std::abs(s - std::trunc(s)) > 0.5 - 1e-9 && std::abs(s - std::trunc(s)) < 0.5 + 1e-9)
        r = 2.0 * std::round(s / 2.0); // exactly half: to the even neighbour
    return r / std::pow(10.0, decimals);
}

qint64 Money::minorUnits(double amount, int decimals) {
    return qint64(std::llround(scaled(amount, placesOf(decimals))));
}

QString Money::format(double amount, int decimals) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', decimals);
}

double Money::parse(const QString& text, bool* ok) {
    // Text made of blanks alone becomes empty here and so reads as 0 with `ok` true.
    const QString t = QString(text).remove(' ');
    bool read = true;
    const double value = t.isEmpty() ? 0 : QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &read);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

} // namespace fw
