#pragma once

#include <QString>
#include <QVariantList>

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
    // Deletes the checks `where` picks (a condition on ADISYON binding `values`) that have no line, and tells
    // how many went. Each is locked first: a tap on another terminal holds its check until its line is in,
    // and the check is looked at again after that (one statement on PostgreSQL would not see the line and
    // delete the check from under it).
    static int deleteEmptyChecks(const QString& where, const QVariantList& values);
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
