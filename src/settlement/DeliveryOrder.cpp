#include "DeliveryOrder.h"

#include "Parameters.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace settlement {

using namespace fw;

namespace {

// `text` anywhere in a column, its own % and _ taken literally.
QString containing(QString text) {
    text.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return "%" + text + "%";
}

} // namespace

QString DeliveryOrder::deliveryDepartment() {
    QString first;
    auto q = FSDM->DB.exec("SELECT KODU FROM DEPART WHERE ADI LIKE 'PAKET%' ORDER BY KODU");
    if (q.next())
        first = q.value(0).toString();
    q.finish();
    return ReadParam("Paket", "Paket Departman Kodu", first).trimmed();
}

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
    if (n.isEmpty())
        return c;
    QString sql = "SELECT UNVAN,MUSTERIID FROM MUSTERI WHERE KODU=? OR TEL=? OR DIGERTEL LIKE ? ESCAPE '\\'";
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

int DeliveryOrder::checkCount(int customerId) {
    auto q = FSDM->DB.exec("SELECT COUNT(*) FROM (SELECT FISCOUNTER FROM ADISYON WHERE MUSTERIID=? UNION ALL "
                           "SELECT FISCOUNTER FROM FISARSIV WHERE MUSTERIID=?) T",
                           {customerId, customerId});
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace settlement
