/*
 * Prepares the global point-of-sale context for one command and opens checks in it; starting a
 * session discards the previous context, so it comes before opening a check.
 */
#include "PosSession.h"

#include "DiscountTable.h"
#include "PosContext.h"
#include "TFDM.h"

namespace cli {

void startPosSession(const Context& c) {
    pos::Pos() = pos::PosContext{};
    // Without --dept the department of the fresh context stays.
    if (!c.department.isEmpty())
        pos::Pos().CurrentDepartment = c.department;
    pos::Pos().CurrentWaiter = c.waiter;
    pos::Pos().LoginWaiter = c.waiter;
    pos::Pos().readOptions();
    settlement::DiscountTable::install();
}

bool openCheck(pos::TFDM& fdm, int counter) {
    if (fdm.OpenCheck("", counter))
        return true;
    fail("Adisyon bulunamadı: " + QString::number(counter));
    return false;
}

} // namespace cli
