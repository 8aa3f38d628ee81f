/*
 * Compares the clock with two time windows and answers ticked, unticked or no change.
 */
#include "SummaryMenu.h"

#include "MainScreenOptions.h"

namespace pos {

std::optional<bool> SummaryMenu::byTime(const QTime& now, const MainScreenOptions& o) {
    const bool inside1 = now > o.summaryStart1 && now < o.summaryEnd1;
    const bool inside2 = now > o.summaryStart2 && now < o.summaryEnd2;
    if (inside1 || inside2)
        return true;
    // Windows 11-14 and 17-20: 18:00 has already returned true, 15:00 unticks.
    if (now >= o.summaryEnd1 || now >= o.summaryEnd2)
        return false;
    return std::nullopt;
}

} // namespace pos
