/*
 * Lowers a price by up to two percentage cuts; apply feeds the result of the first set into the
 * second, so 100 with two cuts of 10 ends at 81, not 80.
 */
#include "HappyHour.h"

#include "Clock.h"
#include "Parameters.h"

namespace pos {

using fw::ReadParam;

double HappyHour::apply(double price, const QString& departmentName, const QString& productGroup,
                        const std::optional<QTime>& at) {
    const QString first = "Happy Hour Uygulanacak Departmanlar, Saatleri ve Oranlari";
    if (ReadParam(first, departmentName, "0") != "1")
        return price;
    const QTime now = at ? *at : fw::Clock::now().time();
    price = applySet(price, first, departmentName, "20:00-21:00", productGroup, now);
    // The default window "00:00-00:00" holds at no time, so the second set does nothing until its
    // hours are set.
    return applySet(price, first + " II", departmentName, "00:00-00:00", productGroup, now);
}

bool HappyHour::inWindow(const QString& window, const QTime& now) {
    // Times compare as text: a window runs from its start minute up to, not including, its end minute.
    const QString time = now.toString("HH:mm:ss");
    const QString start = window.mid(0, 5), end = window.mid(6, 5);
    // At equal minutes the longer text sorts later: "20:00:00" passes a start of "20:00", and
    // "21:00:00" is already past an end of "21:00".
    return QString::compare(time, start) >= 0 && QString::compare(time, end) <= 0;
}

double HappyHour::applySet(double price, const QString& section, const QString& departmentName,
                           const QString& defaultWindow, const QString& productGroup, const QTime& now) {
    if (!inWindow(ReadParam(section, departmentName + " Happy Hour Saatleri", defaultWindow), now))
        return price;
    bool ok = false;
    const int rate = ReadParam(section, departmentName + " Happy Hour Orani", "10").trimmed().toInt(&ok);
    if (!ok)
        return price; // an unreadable rate leaves the price as it is
    const QString groups = ReadParam(section, departmentName + " Happy Hour Urun Gruplari", "");
    // An empty list admits every product group.
    if (!groups.isEmpty() && !groups.contains(productGroup))
        return price;
    return price * (100 - rate) / 100;
}

} // namespace pos
