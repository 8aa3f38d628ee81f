#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace pos {

// Happy-hour reductions of a department, from the parameters keyed by the
// department's name: two sets, the second consulted only when the first is
// switched on, both applied when both windows hold.
class HappyHour {
public:
    // `now` defaults to the clock, read only when the department has happy hours.
    static double apply(double price, const QString& departmentName, const QString& productGroup,
                        const std::optional<QTime>& now = std::nullopt);

    // Whether the time lies in a window "HH:mm-HH:mm" (start minute included, end minute excluded).
    static bool inWindow(const QString& window, const QTime& now);

private:
    static double applySet(double price, const QString& section, const QString& departmentName,
                           const QString& defaultWindow, const QString& productGroup, const QTime& now);
};

} // namespace pos
