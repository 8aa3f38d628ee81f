#pragma once

#include <QString>

namespace pos {

class TFDM;

// Fast-sale mode: no table plan; each waiter has one running check in the
// department, named after the waiter's code.
class FastSale {
public:
    // Opens the current waiter's running check, creating it (1 cover) when there is none.
    static bool openRunningCheck(TFDM& fdm);
    // "Vazgeç": after an explicit Yes, the unprinted lines of the open check go;
    // a check left without lines goes too. Closes the check datasets in every case.
    static void cancel(TFDM& fdm);
    // When the screen closes: the waiter's own running check goes when it has no line.
    static void deleteOwnEmptyCheck(const QString& department, const QString& waiter);
    // "CASH" tables: the table's check, created for waiter "0" when there is none.
    static bool openCashTable(TFDM& fdm, const QString& table);
    static bool isCashTable(const QString& table) { return table.toUpper().contains("CASH"); }
};

} // namespace pos
