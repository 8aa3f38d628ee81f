/*
 * Gives an open check a new department and table and frees the old table, in one transaction. The
 * target is tested before the first write, and one taken in between shows up as a unique violation
 * with the same message.
 */
#include "CheckMove.h"

#include "Errors.h"
#include "OpenCheckLock.h"
#include "Parameters.h"
#include "PosStatements.h"
#include "TFSDM.h"
#include "TableOpening.h"

namespace pos {

using namespace fw;

void CheckMove::move(int counter, const QString& department, const QString& table) {
    if (department.trimmed().isEmpty() || table.trimmed().isEmpty())
        throw ValidationError("Lütfen Önce Masayı Seçiniz");
    TableOpening::checkTableNumber(table);
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    // Also supplies the old table and department, which the update overwrites and the last
    // statement still needs.
    const LockedCheck check = OpenCheckLock::take(counter);
    // The check's own row matches too, so a move onto the table it already has is refused.
    if (db.exec("SELECT 1 FROM ADISYON WHERE DEPKODU=? AND MASANO=?", {department, table}).next())
        throw ValidationError(occupiedMessage());
    // Only the first line of the message is shown here.
    if (TableOpening::Options::read().definedTablesOnly &&
        !db.exec("SELECT 1 FROM MASALAR WHERE MASANO=? AND DEPART=?", {table, department}).next())
        throw ValidationError(TableOpening::undefinedMessage(table).section('\n', 0, 0));
    try {
        db.exec("UPDATE ADISYON SET DEPKODU=?, MASANO=? WHERE FISCOUNTER=?", {department, table, counter});
    } catch (const DatabaseError& e) {
        if (e.isUniqueViolation()) // another terminal opened the table since the look above
            throw ValidationError(occupiedMessage());
        throw;
    }
    db.exec("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ?",
            {int(TableState::Free), check.table, check.department});
    t.commit();
}

} // namespace pos
