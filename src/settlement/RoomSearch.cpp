/*
 * Finds guests in CIN and staff in PERSONEL by name. Both searches put the text through searchText
 * and hand their SQL to run, which returns upper-case column names with the rows, so that callers
 * can find a field through Result::column whatever case the engine reports.
 */
#include "RoomSearch.h"

#include "TFSDM.h"

#include <QDate>
#include <QLocale>
#include <QSqlRecord>

namespace settlement {

using namespace fw;

namespace {

RoomSearch::Result run(const QString& sql, const QVariantList& values) {
    RoomSearch::Result result;
    auto q = FSDM->DB.exec(sql, values);
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        result.columns << r.fieldName(i).toUpper();
    // The dates as dates on both engines (a union hands SQLite's text through as it is stored).
    const int arrival = result.columns.indexOf("CITARIHI"), departure = result.columns.indexOf("COUTTARIHI");
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < r.count(); ++i) {
            QVariant v = q.value(i);
            // Only text is converted; left(10) cuts a time off, so "2024-05-01 00:00:00" becomes
            // 2024-05-01. The staff search has neither column, both indexes are -1 and nothing
            // matches.
            if ((i == arrival || i == departure) && v.typeId() == QMetaType::QString)
                v = QDate::fromString(v.toString().left(10), Qt::ISODate);
            row << v;
        }
        result.rows << row;
    }
    return result;
}

} // namespace

QString RoomSearch::searchText(const QString& typed) {
    return QLocale(QLocale::Turkish).toUpper(typed.trimmed());
}

RoomSearch::Result RoomSearch::guests(const QString& text, Order order) {
    QStringList branches;
    QVariantList values;
    for (int n = 1; n <= 5; ++n) {
        // Each of the five branches has its own placeholder, hence one value per turn. A stay
        // matching under two names appears twice, with different KISI.
        branches << QString("SELECT MADI%1 AS AD, '%1' AS KISI, ODANO, CITARIHI, COUTTARIHI, KONAKLAMA, PAN, "
                            "GRUP, ACENTA, EK1, EK2, ODANOTU, KNO FROM CIN WHERE ODANO NOT LIKE 'G%' AND "
                            "ACENTA IS NOT NULL AND MADI%1 LIKE ?")
                        .arg(n);
        values << "%" + searchText(text) + "%";
    }
    return run(branches.join(" UNION ALL ") + (order == Order::ByName ? " ORDER BY AD" : " ORDER BY ODANO"),
               values);
}

RoomSearch::Result RoomSearch::staff(const QString& text) {
    return run("SELECT ADISOYADI AS AD, 1 AS KISI, '' AS ODANO, KARTTURU AS KONAKLAMA, KARTNO, KODU "
               "FROM PERSONEL WHERE ADISOYADI LIKE ? ORDER BY ADISOYADI",
               {searchText(text) + "%"});
}

} // namespace settlement
