#pragma once

#include <QTime>
#include <optional>

namespace pos {

struct MainScreenOptions;

// The "Özet" box of the menu follows the time of day: ticked inside one of
// the two windows, unticked once a window has ended, unchanged before both.
class SummaryMenu {
public:
    // The new state of the box, or nothing when it keeps its state.
    static std::optional<bool> byTime(const QTime& now, const MainScreenOptions& options);
};

} // namespace pos
