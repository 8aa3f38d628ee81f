/*
 * Finds or creates the check a fast sale works on, and clears it away again. Opening goes through
 * one helper that tries the table's open check first and creates one only when that fails; a
 * waiter's running check uses the waiter's code as its table name, which is also how the clean-up
 * on closing finds it. Cancelling works on whatever check the TFDM holds open and leaves its
 * datasets closed.
 */
#include "FastSale.h"

#include "Errors.h"
#include "Messages.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "TFDM.h"
#include "TFSDM.h"

namespace pos {

using namespace fw;

namespace {

// The table's open check, or a new one whose waiter is `waiter`. The new check
// belongs to this terminal's waiter (YETKILIKODU, which the own-table rule
// compares); only its serving waiter changes.
bool openOrCreate(TFDM& fdm, const QString& table, const QString& waiter) {
    // A check that is already open is taken as it stands; its GARSONKODU is not compared or
    // changed.
    if (fdm.OpenCheck(table))
        return true;
    try {
        fdm.CreateCheck(table, 1);
    } catch (const ValidationError&) {
        return fdm.OpenCheck(table); // another terminal created it a moment ago
    }
    if (fdm.tAdisyon.asString("GARSONKODU") != waiter) {
        fdm.tAdisyon.setValue("GARSONKODU", waiter);
        fdm.tAdisyon.post();
    }
    return fdm.hasCheck();
}

} // namespace

bool FastSale::openRunningCheck(TFDM& fdm) {
    const QString waiter = Pos().CurrentWaiter;
    // The waiter's code doubles as the table name, so without one there is no table to open.
    if (waiter.isEmpty())
        return false;
    return openOrCreate(fdm, waiter, waiter);
}

bool FastSale::openCashTable(TFDM& fdm, const QString& table) {
    return openOrCreate(fdm, table, "0");
}

void FastSale::cancel(TFDM& fdm) {
    if (fdm.hasCheck() && !fdm.tAdisyon.asString("MASANO").startsWith('Z')) {
        const int n = fdm.checkCounter();
        // One printed line is enough to keep the whole check: the question is not asked and
        // nothing is deleted.
        auto printed = FSDM->DB.exec("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ<>0", {n});
        const bool anyPrinted = printed.next() && printed.value(0).toInt() > 0;
        printed.finish();
        if (!anyPrinted && AskYesNo("Adisyon Silinecek. \r Onaylıyor musunuz?")) {
            bool emptied = false;
            {
                Transaction t(FSDM->DB);
                // The lines go back to the stock they were taken from.
                QList<std::pair<QString, double>> taken;
                // The list is read to its end before any stock changes. Quantities go back as
                // positive numbers, so a line of 3 adds 3.
                for (auto q = FSDM->DB.exec(
                         "SELECT URUNKODU, ADET FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=0", {n});
                     q.next();)
                    taken.append({q.value(0).toString(), q.value(1).toDouble()});
                for (const auto& [code, quantity] : taken)
                    PosStatements::changeStock(code, quantity);
                FSDM->DB.exec("DELETE FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=0", {n});
                // The header goes only when no line at all is left. A line marked printed since
                // the first count survives the delete above and keeps its check.
                auto left = FSDM->DB.exec("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?", {n});
                emptied = left.next() && left.value(0).toInt() == 0;
                left.finish();
                if (emptied)
                    FSDM->DB.exec("DELETE FROM ADISYON WHERE FISCOUNTER=?", {n});
                t.commit();
            }
            if (emptied) {
                ShowInfo("Boş Adisyon Silindi");
            } else {
                // The lines were deleted by SQL behind the datasets, so the check is loaded again
                // by its counter before the totals are computed from what remains.
                fdm.OpenCheck("", n);
                fdm.RecalcTotals();
            }
        }
    }
    fdm.CloseCheckDatasets();
}

void FastSale::deleteOwnEmptyCheck(const QString& department, const QString& waiter) {
    if (waiter.isEmpty())
        return;
    PosStatements::deleteEmptyChecks("DEPKODU=? AND MASANO=?", {department, waiter});
}

} // namespace pos
