/*
 * Sends single SQL statements for checks, the table plan and product stock, through RunSQL or the
 * shared connection FSDM->DB. Failures surface in two ways: the table and handheld updates answer
 * false, while the stock change and the deletion of empty checks let a DatabaseError through, so a
 * transaction around them is not committed.
 */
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
        // A product whose KALAN is NULL counts from 0: a delta of -2 leaves -2, where NULL plus -2
        // would stay NULL.
        FSDM->DB.exec("UPDATE URUN SET KALAN=COALESCE(KALAN,0)+? WHERE KODU=?", {delta, productCode});
    } catch (const DatabaseError& e) {
        throw DatabaseError("Stok güncellenemedi: " + productCode + " " + e.message, e.statement, e.code);
    }
}

int PosStatements::deleteEmptyChecks(const QString& where, const QVariantList& values) {
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    QList<qint64> empty;
    // Setting FISCOUNTER to itself changes no data but locks the row. The brackets keep an OR
    // inside `where` from bypassing the NOT EXISTS.
    for (auto q = db.exec(
             "UPDATE ADISYON SET FISCOUNTER=FISCOUNTER WHERE (" + where +
                 ") AND NOT EXISTS (SELECT 1 FROM ADSSATIR WHERE ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER) "
                 "RETURNING FISCOUNTER",
             values);
         q.next();)
        empty << q.value(0).toLongLong();
    int deleted = 0;
    // A check that got a line meanwhile adds 0, so three locked checks can give a result of 2.
    for (qint64 check : empty)
        deleted +=
            db.exec("DELETE FROM ADISYON WHERE FISCOUNTER=? AND NOT EXISTS (SELECT 1 FROM ADSSATIR WHERE "
                    "ADSSATIR.FISCOUNTER=?)",
                    {check, check})
                .numRowsAffected();
    t.commit();
    return deleted;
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
