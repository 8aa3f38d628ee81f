#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace settlement {

// The rules of the delivery order screen that need no widgets: the delivery department, the free delivery
// table, and the caller found among the customer cards.
class DeliveryOrder {
public:
    // ("Paket", "Paket Departman Kodu"); by default the first department whose name begins with "PAKET".
    static QString deliveryDepartment();
    // The first "PAKET…" table of `department` with no check on it, in table-number order; none when every
    // one is taken.
    static std::optional<QString> freeTable(const QString& department);

    struct Caller {
        int id = -1; // MUSTERIID, -1 when no card has the number
        QString name;
    };
    // The card of a calling number: its code, its telephone, part of its other telephones and, unless
    // ("Musteri", "Ek Alanlari Telefon Numarasi Olarak Kullan") says otherwise, of EK1 and EK2. An empty
    // number is nobody's; among several cards the oldest (lowest MUSTERIID) answers.
    static Caller findCaller(const QString& number);
    // A call logged in CALLS: today, now, the signed-in waiter, the caller's card (-1 for none) and the
    // delivery check it went onto (0 for none yet). Returns its CALLID.
    static int logCall(const QString& number, int customerId, int checkCounter);
    // A call that waited reached a delivery check.
    static void callReachedCheck(int callId, int checkCounter);
    // The delivery check the calls went onto was given up: they point at no check.
    static void callsLeftCheck(int checkCounter);
    // The customer's checks, open and archived.
    static int checkCount(int customerId);

    // A line of the customer's past orders.
    struct Ordered {
        QDate date;
        QString waiter, cashier; // empty in the most-ordered list
        double quantity = 0;
        double price = 0; // the lowest price in the most-ordered list
        QString name, product;
    };
    // "&Son Siparişler": every line the customer bought, open and archived checks, newest first.
    static QList<Ordered> lastOrders(int customerId);
    // "&En Çok İstenenler": a row per product, the most ordered first.
    static QList<Ordered> mostOrdered(int customerId);
};

} // namespace settlement
