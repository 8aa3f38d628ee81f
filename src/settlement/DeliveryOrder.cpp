/*
 * Answers the delivery screen's questions with direct queries and keeps the CALLS log; it holds no
 * state of its own. Past orders are read from the working tables and the archive together, through
 * boughtLines() for the SQL and ordered() for the rows. A call's row is written by logCall(),
 * pointed at a check by callReachedCheck() and set back to 0 by callsLeftCheck().
 */
#include "DeliveryOrder.h"

#include "Clock.h"
#include "Dialect.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace settlement {

using namespace fw;

namespace {

// `text` anywhere in a column, its own % and _ taken literally.
QString containing(QString text) {
    // The backslash must be doubled first, or the ones added for % and _ would be doubled too. For
    // example, 5_0 becomes %5\_0%. The query has to name the backslash in its ESCAPE clause.
    text.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return "%" + text + "%";
}

} // namespace

QString DeliveryOrder::deliveryDepartment() {
    QString first;
    TMorvaneDB& db = FSDM->DB;
    auto q = db.exec("SELECT KODU FROM DEPART WHERE " + db.dialect().searchFold("ADI") +
                     " LIKE 'PAKET%' ORDER BY KODU"); // "Paket Servis" too, on both engines
    if (q.next())
        first = q.value(0).toString();
    q.finish();
    // The department found above is only the default; a stored parameter wins over it.
    return ReadParam("Paket", "Paket Departman Kodu", first).trimmed();
}

// This only looks and reserves nothing: another terminal can take the table before the check is
// stored, which DeliveryCheck::proceed() handles. Table numbers sort as text, so PAKET10 comes
// before PAKET2.
std::optional<QString> DeliveryOrder::freeTable(const QString& department) {
    auto q =
        FSDM->DB.exec("SELECT MASANO FROM MASALAR WHERE DEPART=? AND MASANO LIKE 'PAKET%' AND NOT EXISTS "
                      "(SELECT 1 FROM ADISYON WHERE ADISYON.DEPKODU=MASALAR.DEPART AND "
                      "ADISYON.MASANO=MASALAR.MASANO) ORDER BY MASANO",
                      {department});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

DeliveryOrder::Caller DeliveryOrder::findCaller(const QString& number) {
    Caller c;
    const QString n = number.trimmed();
    // Without this an empty number would become the pattern %%, which matches every card whose
    // DIGERTEL is not null.
    if (n.isEmpty())
        return c;
    QString sql = "SELECT UNVAN,MUSTERIID FROM MUSTERI WHERE KODU=? OR TEL=? OR DIGERTEL LIKE ? ESCAPE '\\'";
    // The values follow the order of the question marks, so a condition added to the SQL needs its
    // value added at the same place.
    QVariantList values{n, n, containing(n)};
    if (ReadParam("Musteri", "Ek Alanlari Telefon Numarasi Olarak Kullan", "0") == "0") {
        sql += " OR EK1 LIKE ? ESCAPE '\\' OR EK2 LIKE ? ESCAPE '\\'";
        values << containing(n) << containing(n);
    }
    auto q = FSDM->DB.exec(sql + " ORDER BY MUSTERIID", values);
    if (q.next()) {
        c.name = q.value(0).toString();
        c.id = q.value(1).toInt();
    }
    return c;
}

namespace {

// The customer's lines with their product, from the working tables and from the archive.
QString boughtLines(const QString& columns) {
    // `columns` carries %1 wherever the check table's name belongs, filled with ADISYON for the
    // first half and FISARSIV for the second. Each half has its own question mark for the
    // customer. UNION ALL keeps equal lines, so two identical purchases both count; a line whose
    // product is no longer in URUN drops out.
    return "SELECT " + columns.arg("ADISYON") +
           " FROM ADSSATIR, ADISYON, URUN WHERE ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER AND "
           "ADSSATIR.URUNKODU=URUN.KODU AND ADISYON.MUSTERIID=? UNION ALL SELECT " +
           columns.arg("FISARSIV") +
           " FROM FSSTRARV, FISARSIV, URUN WHERE FISARSIV.FISCOUNTER=FSSTRARV.FISCOUNTER AND "
           "FSSTRARV.URUNKODU=URUN.KODU AND FISARSIV.MUSTERIID=?";
}

// The rows of `sql` as ordered lines: date, waiter, cashier, quantity, price, product name and code.
QList<DeliveryOrder::Ordered> ordered(const QString& sql, int customerId) {
    QList<DeliveryOrder::Ordered> out;
    TMorvaneDB& db = FSDM->DB;
    // The customer is bound twice, once for each half of the union. Columns are read by position,
    // so each caller must select seven in this order.
    for (auto q = db.exec(sql, {customerId, customerId}); q.next();) {
        DeliveryOrder::Ordered o;
        o.date = db.dialect().fromDb(q.value(0), FieldKind::Date).toDate();
        o.waiter = q.value(1).toString();
        o.cashier = q.value(2).toString();
        o.quantity = q.value(3).toDouble();
        o.price = q.value(4).toDouble();
        o.name = q.value(5).toString();
        o.product = q.value(6).toString();
        out << o;
    }
    return out;
}

} // namespace

QList<DeliveryOrder::Ordered> DeliveryOrder::lastOrders(int customerId) {
    // Sorting goes by position because the halves take their columns from different tables: 1 is
    // the date and 7 the product code, which settles the order within a day.
    return ordered(boughtLines("%1.TARIH, %1.GARSONKODU, %1.YETKILIKODU, ADET, BIRIMFIYAT, ADI, URUNKODU") +
                       " ORDER BY 1 DESC, 7",
                   customerId);
}

QList<DeliveryOrder::Ordered> DeliveryOrder::mostOrdered(int customerId) {
    // The two empty strings hold the places of waiter and cashier that ordered() expects. Lines of
    // 2 at 50 and 3 at 45 become one row with quantity 5 and price 45, dated by the latest
    // purchase.
    return ordered("SELECT MAX(TARIH), '', '', SUM(ADET), MIN(BIRIMFIYAT), ADI, URUNKODU FROM (" +
                       boughtLines("%1.TARIH, ADI, URUNKODU, ADET, BIRIMFIYAT") +
                       ") T GROUP BY URUNKODU, ADI ORDER BY SUM(ADET) DESC, URUNKODU",
                   customerId);
}

int DeliveryOrder::logCall(const QString& number, int customerId, int checkCounter) {
    TMorvaneDB& db = FSDM->DB;
    const Dialect& d = db.dialect();
    // The clock is read once, so TARIH (midnight) and SAAT (the full moment) cannot fall on
    // different days around midnight.
    const QDateTime now = Clock::now();
    auto q = db.exec("INSERT INTO CALLS (TEL,TARIH,SAAT,YETKILI,ACIKLAMA,REHBERID,FISCOUNTER) "
                     "VALUES (?,?,?,?,?,?,?) RETURNING CALLID",
                     {number.left(25), d.toDb(QDateTime(now.date(), QTime(0, 0)), FieldKind::DateTime),
                      d.toDb(now, FieldKind::DateTime), pos::Pos().CurrentWaiter.left(15), number.left(100),
                      customerId, checkCounter});
    return q.next() ? q.value(0).toInt() : 0;
}

void DeliveryOrder::callReachedCheck(int callId, int checkCounter) {
    // logCall() returns 0 when it got no row back, and then there is nothing to update.
    if (callId != 0)
        FSDM->DB.exec("UPDATE CALLS SET FISCOUNTER=? WHERE CALLID=?", {checkCounter, callId});
}

void DeliveryOrder::callsLeftCheck(int checkCounter) {
    FSDM->DB.exec("UPDATE CALLS SET FISCOUNTER=0 WHERE FISCOUNTER=?", {checkCounter});
}

int DeliveryOrder::checkCount(int customerId) {
    // UNION ALL lets every row of both tables count.
    auto q = FSDM->DB.exec("SELECT COUNT(*) FROM (SELECT FISCOUNTER FROM ADISYON WHERE MUSTERIID=? UNION ALL "
                           "SELECT FISCOUNTER FROM FISARSIV WHERE MUSTERIID=?) T",
                           {customerId, customerId});
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace settlement
