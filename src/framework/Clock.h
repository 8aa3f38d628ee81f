#pragma once

#include <QDateTime>

namespace fw {

// The system clock, replaceable so that rules depending on "now" can be tested
// and so that duvoctl --now can act at a given moment.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Seconds since 1970 UTC, without the time zone lookup a local time costs.
    static qint64 secsSinceEpoch();
    static void setFixed(const QDateTime& moment); // an invalid moment returns to the real clock
};

} // namespace fw
