/*
 * Builds the rows of the open-check grid from ADISYON and searches them in memory. One column list
 * gives the query's fields and the order of each row's cells, so the two stay aligned. read()
 * queries the database; find() works on the rows it is handed, so its answer is only as fresh as
 * the last read.
 */
#include "OpenCheckList.h"

#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QLocale>

namespace pos {

using namespace fw;

const QStringList& OpenCheckList::columns() {
    // FISCOUNTER, ADISYONNO and DEPKODU must stay in the list, because read() fetches them by name
    // for the row's own fields.
    static const QStringList c{"DEPKODU",     "MASANO", "TARIH",       "ASAATI",    "GARSONKODU",
                               "YETKILIKODU", "TUR",    "MUSTERIKODU", "TOPLAM",    "ADISYONNO",
                               "FISLI",       "MODANO", "KSAATI",      "FISNO",     "ODERNO",
                               "MUSTERIADI",  "KISI",   "MKNO",        "FISCOUNTER"};
    return c;
}

// Both flags count only in the department branch; the waiter branch ignores them, so its rows
// include tables beginning with Z.
QList<OpenCheckList::Row> OpenCheckList::read(bool receiptOnly, bool closedToo) {
    QString condition;
    QVariantList values;
    if (ReadParam("Adisyon", "Garson Sadece Kendi Masalarini Gorebilsin", "0") == "1") {
        // A waiter who sees only his own tables sees every check he opened, in every department.
        condition = "YETKILIKODU=?";
        values << Pos().LoginWaiter;
    } else {
        condition = "DEPKODU=?";
        values << Pos().CurrentDepartment;
        if (receiptOnly)
            condition += " AND FISLI<>0";
        if (!closedToo)
            condition += " AND MASANO NOT LIKE 'Z%'";
    }
    TDDSet checks;
    checks.eTableName = "ADISYON";
    checks.eColumns = columns().join(',');
    checks.eFilter = condition;
    checks.Params = values;
    checks.eOrder = "MASANO";
    checks.open();
    QList<Row> rows;
    for (int r = 0; r < checks.recordCount(); ++r) {
        Row row;
        row.counter = checks.valueAt(r, "FISCOUNTER").toInt();
        row.number = checks.valueAt(r, "ADISYONNO").toString();
        row.department = checks.valueAt(r, "DEPKODU").toString();
        for (const QString& field : columns())
            row.cells << TDDSet::displayText(checks.valueAt(r, field), checks.field(field).kind);
        rows << row;
    }
    return rows;
}

int OpenCheckList::find(const QList<Row>& rows, const QString& prefix, const QString& department) {
    const QLocale turkish(QLocale::Turkish);
    // Turkish rules raise i to İ and ı to I, so the prefix "i1" finds "İ12" but not "I12". An
    // empty prefix matches the first row of the wanted department.
    const QString wanted = turkish.toUpper(prefix);
    for (int r = 0; r < rows.size(); ++r)
        if ((department.isEmpty() || rows[r].department == department) &&
            turkish.toUpper(rows[r].number).startsWith(wanted))
            return r;
    return -1;
}

} // namespace pos
