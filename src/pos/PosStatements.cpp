#include "PosStatements.h"

#include "Errors.h"
#include "Queries.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace pos {

using namespace fw;

bool PosStatements::setTableState(const QString& department, const QString& table, int state) {
    return RunSQL("UPDATE MASALAR SET STATU = ? WHERE MASANO=? AND DEPART = ?", {state, table, department})
        .ok();
}

bool PosStatements::setTablePosition(const QString& department, const QString& table, int x, int y) {
    return RunSQL("UPDATE MASALAR SET XPOS=?, YPOS=? WHERE MASANO=? AND MASALAR.DEPART=?",
                  {x, y, table, department})
        .ok();
}

void PosStatements::changeStock(const QString& productCode, double delta) {
    try {
        FSDM->DB.exec("UPDATE URUN SET KALAN=COALESCE(KALAN,0)+? WHERE KODU=?", {delta, productCode});
    } catch (const DatabaseError& e) {
        throw DatabaseError("Stok güncellenemedi: " + productCode + " " + e.message, e.statement, e.code);
    }
}

bool PosStatements::deleteEmptyChecks(const QString& department) {
    return RunSQL("DELETE FROM ADISYON WHERE DEPKODU=? AND NOT EXISTS "
                  "(SELECT 1 FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER = ADISYON.FISCOUNTER)",
                  {department})
        .ok();
}

bool PosStatements::fixHandheldChecks() {
    return RunSQL("UPDATE ADISYON SET MUSTERIKODU='T9999' WHERE MUSTERIKODU IS NULL").ok() &&
           RunSQL("UPDATE ADISYON SET MODANO='T9999' WHERE MODANO IS NULL").ok();
}

QString PosStatements::cashAccountKno() {
    const QString kno = SqlLookup("SELECT KNO FROM CIN WHERE ODANO='T9999'");
    return kno.isEmpty() ? QStringLiteral("T9999") : kno;
}

} // namespace pos
