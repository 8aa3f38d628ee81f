#include "TablePlan.h"

#include "PosStatements.h"
#include "TFSDM.h"

namespace pos {

QString TablePlan::statement(bool ownWaiter) {
    // A table has at most one open check (closed ones carry a leading "Z"), so the join adds no rows.
    return QString("SELECT MASALAR.MASANO, MASALAR.XPOS, MASALAR.YPOS, MASALAR.KISIS, MASALAR.STATU, "
                   "ADISYON.KISI AS ADISYONKISI, ADISYON.%1 AS ANO FROM MASALAR LEFT JOIN ADISYON ON "
                   "ADISYON.DEPKODU = MASALAR.DEPART AND ADISYON.MASANO = MASALAR.MASANO "
                   "WHERE MASALAR.DEPART = ? ORDER BY MASALAR.MASANO")
        .arg(ownWaiter ? "GARSONKODU" : "ADISYONNO");
}

QList<TableTile> TablePlan::read(const QString& department, bool ownWaiter) {
    QList<TableTile> tiles;
    auto q = fw::FSDM->DB.exec(statement(ownWaiter), {department});
    while (q.next()) {
        TableTile t;
        t.table = q.value(0).toString();
        t.x = q.value(1).toInt();
        t.y = q.value(2).toInt();
        const int state = q.value(4).toInt();
        const int covers = q.value(5).toInt();
        t.hasCheck = !q.value(5).isNull() && covers > 0;
        if (!t.hasCheck) {
            t.caption = t.table + ":(" + q.value(3).toString() + ")";
            t.icon = state;
        } else {
            const QString number = q.value(6).toString().trimmed();
            t.caption =
                t.table + ":(" + QString::number(covers) + (number.isEmpty() ? "" : " " + number) + ")";
            t.icon = state == TableState::CheckPrinted || state == TableState::InterimPaid
                         ? state
                         : TableState::OrdersTaken;
        }
        tiles << t;
    }
    return tiles;
}

void TablePlan::storePosition(const QString& department, const QString& table, int x, int y) {
    PosStatements::setTablePosition(department, table, x, y);
}

} // namespace pos
