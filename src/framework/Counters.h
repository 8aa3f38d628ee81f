#pragma once

#include <QString>
#include <optional>

namespace fw {

class TMorvaneDB;

// Sequence numbers from SAYACLAR, one row per named counter, shared by every
// terminal. A counter's first number is 1 and its stored value stays one ahead
// of the last number handed out. Drawing a number is one statement, so two
// terminals never receive the same number.
class Counters {
public:
    // The number to use now; nothing when the counter could not be drawn (the
    // error was reported, and no number may be used).
    static std::optional<int> NextCounter(const QString& name);
    static std::optional<int> NextCounter(TMorvaneDB& db, const QString& name);

    // Next key for a table's "…ID" column; a new counter starts above the largest key in use.
    static std::optional<int> NextTableKey(TMorvaneDB& db, const QString& table, const QString& keyColumn);

    // Restarts a counter 100 above the largest key of two tables (after an import).
    static bool RepairCounter(const QString& counterTable, const QString& column, const QString& secondTable,
                              const QString& secondColumn);

    // End of day: the receipt counters start again from 1.
    static bool ResetReceiptCounters();
};

} // namespace fw
