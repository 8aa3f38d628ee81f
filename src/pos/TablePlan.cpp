/*
 * Builds the tiles of a department's table plan from one joined query and sorts them by table
 * number. read() runs the text of statement() with the department as its bound value and turns
 * each row into a tile, taking columns by position, so the order of the SELECT list and its
 * indexes must change together. tableOrder() is the comparison both read() and tablesOf() sort
 * with.
 */
#include "TablePlan.h"

#include "PosStatements.h"
#include "TFSDM.h"

#include <algorithm>

namespace pos {

// Either column comes back under the alias ANO, so read() takes value 6 without knowing which one
// was asked for.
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
    // "B2" against "B10": the "B"s match, then the runs "2" and "10" differ in length and the
    // shorter one comes first.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Without leading zeros, a longer run is the larger number.
            while (i + 1 < a.size() && a[i] == '0' && a[i + 1].isDigit())
                ++i;
            // The last digit of a run stays even when it is 0, so "00" is compared as "0".
            while (j + 1 < b.size() && b[j] == '0' && b[j + 1].isDigit())
                ++j;
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QStringView x = QStringView(a).mid(i, ei - i), y = QStringView(b).mid(j, ej - j);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One text has run out: "B" comes before "B1". Equal numbers such as "05" and "5" give false
    // both ways, as a sort comparison must.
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
        const QVariant coversValue = q.value(5);
        const int covers = coversValue.toInt();
        // KISI is null when the join found no check. A check with zero covers is shown like a
        // table without one.
        t.hasCheck = !coversValue.isNull() && covers > 0;
        t.caption.reserve(t.table.size() + 12);
        t.caption += t.table;
        t.caption += u":(";
        if (!t.hasCheck) {
            t.caption += q.value(3).toString();
            t.icon = state;
        } else {
            // A blank number drops the space too: "5:(3)".
            const QString number = q.value(6).toString().trimmed();
            t.caption += QString::number(covers);
            if (!number.isEmpty()) {
                t.caption += u' ';
                t.caption += number;
            }
            // With a check open, just these two stored states keep their icon; other values show
            // as OrdersTaken.
            t.icon = state == TableState::CheckPrinted || state == TableState::InterimPaid
                         ? state
                         : TableState::OrdersTaken;
        }
        t.caption += u')';
        tiles << std::move(t);
    }
    // The stable sort leaves tables that compare equal in the order of the statement.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const TableTile& a, const TableTile& b) { return tableOrder(a.table, b.table); });
    return tiles;
}

QStringList TablePlan::tablesOf(const QString& department) {
    QStringList list;
    auto q = fw::FSDM->DB.exec("SELECT MASANO FROM MASALAR WHERE DEPART=?", {department});
    while (q.next())
        list << q.value(0).toString();
    std::sort(list.begin(), list.end(), tableOrder);
    return list;
}

} // namespace pos
