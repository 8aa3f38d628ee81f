/*
 * Claims one or two open checks for the caller's transaction, returning department, table and
 * number from the very statement that claims them, so no separate read is needed.
 */
#include "OpenCheckLock.h"

#include "Errors.h"
#include "TFSDM.h"

namespace pos {

LockedCheck OpenCheckLock::take(int counter) {
    // An update that changes nothing locks the row on both engines.
    auto q = fw::FSDM->DB.exec("UPDATE ADISYON SET MASANO=MASANO WHERE FISCOUNTER=? AND MASANO NOT LIKE 'Z%' "
                               "RETURNING DEPKODU, MASANO, ADISYONNO",
                               {counter});
    if (!q.next())
        throw fw::ValidationError("Adisyon artık açık değil: " + QString::number(counter));
    return {counter, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

std::pair<LockedCheck, LockedCheck> OpenCheckLock::takeBoth(int first, int second) {
    // For checks 9 and 4, 4 is taken first, but the pair still comes back as 9, 4.
    if (second < first) {
        LockedCheck b = take(second);
        return {take(first), b};
    }
    LockedCheck a = take(first);
    return {a, take(second)};
}

} // namespace pos
