#pragma once

#include <QString>

namespace pos {

// Table states of MASALAR.
enum TableState {
    Free = 0,
    OrdersTaken = 1,
    CheckPrinted = 2,
    Dirty = 3,
    Reserved = 4,
    Closed = 5,
    InterimPaid = 6
};

// The statements the POS core sends outside its datasets. Each returns false
// when it failed (the error was reported).
class PosStatements {
public:
    static bool setTableState(const QString& department, const QString& table, int state);
    static bool setTablePosition(const QString& department, const QString& table, int x, int y);
    // Adds `delta` (negative to take away) to a product's remaining stock; throws DatabaseError when the
    // statement fails, so that the change it goes with is not kept without it.
    static void changeStock(const QString& productCode, double delta);
    // Deletes the department's checks that have no line at this moment, in one statement.
    static bool deleteEmptyChecks(const QString& department);
    // Checks written by handheld terminals get the default customer and room.
    static bool fixHandheldChecks();
    // KNO of the pseudo-room "T9999", or "T9999" itself when there is no such stay.
    static QString cashAccountKno();
    // What a person is told when a second open check for a table was refused.
    static QString tableTakenMessage() {
        return QStringLiteral("Bu masada başka bir terminalden açılmış bir adisyon var.");
    }
};

} // namespace pos
