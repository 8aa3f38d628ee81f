/*
 * Serves the time from one shared moment: while it is valid both readers return it, otherwise they
 * ask the system.
 */
#include "Clock.h"

namespace fw {

namespace {
QDateTime& fixedMoment() {
    // A default-built QDateTime is invalid, so the real clock runs until setFixed() is given a
    // valid moment.
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime Clock::now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

qint64 Clock::secsSinceEpoch() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed.toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
}

void Clock::setFixed(const QDateTime& moment) {
    fixedMoment() = moment;
}

} // namespace fw
