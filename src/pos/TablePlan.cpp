#include "TablePlan.h"

#include "PosStatements.h"
#include "TFSDM.h"

#include <algorithm>

namespace pos {

QString TablePlan::statement(bool ownWaiter) {
    // A table has at most one open check (closed ones carry a leading "Z"), so the join adds no rows.
    return QString("SELECT MASALAR.MASANO, MASALAR.XPOS, MASALAR.YPOS, MASALAR.KISIS, MASALAR.STATU, "
                   "ADISYON.KISI AS ADISYONKISI, ADISYON.%1 AS ANO FROM MASALAR LEFT JOIN ADISYON ON "
                   "ADISYON.DEPKODU = MASALAR.DEPART AND ADISYON.MASANO = MASALAR.MASANO "
                   "WHERE MASALAR.DEPART = ? ORDER BY MASALAR.MASANO")
        .arg(ownWaiter ? "GARSONKODU" : "ADISYONNO");
}

// Table numbers in the order people count them: runs of digits compare as
// numbers ("B2" before "B10"), the rest as text.
bool TablePlan::tableOrder(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Without leading zeros, a longer run is the larger number.
            QString sx = a.mid(i, ei - i), sy = b.mid(j, ej - j);
            while (sx.size() > 1 && sx[0] == '0')
                sx.remove(0, 1);
            while (sy.size() > 1 && sy[0] == '0')
                sy.remove(0, 1);
            if (sx.size() != sy.size())
                return sx.size() < sy.size();
            if (sx != sy)
                return sx < sy;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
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
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const TableTile& a, const TableTile& b) { return tableOrder(a.table, b.table); });
    return tiles;
}

} // namespace pos
