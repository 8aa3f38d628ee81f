#pragma once

#include "DeliveryOrder.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pos {
class TFDM;
}

namespace settlement {

// What the delivery order screen does to the check data module's open check: a new delivery check on a free
// "PAKET" table, the caller put on it, the card read from it and written back, items added, the order
// stored or given up. The screen and duvoctl both work through it.
//
// A call reaches the screen whatever it is doing. Its customer goes only onto the new delivery check this
// screen started and no call has reached yet; any other check on the screen (a table's, a delivery order
// with its caller) is left as it is, and the call waits for the next new delivery check.
class DeliveryCheck {
public:
    explicit DeliveryCheck(pos::TFDM& fdm);

    struct Call {
        QString line, number;
        int id = 0; // its row in CALLS
        QDateTime at;
    };
    // A call waits this long for a new delivery check; an older one is the last order's caller no more.
    static constexpr int WaitingCallSeconds = 10 * 60;

    // The opening steps: the delivery department (a message when there is none), then the check already
    // open, or a new delivery check left unstored until proceed(). A call waiting goes onto the new check,
    // unless the screen opens for a call of its own (that one takes it).
    void open(bool forCall = false);
    // A new delivery check on the first free "PAKET" table; false (with a message) when every one is taken.
    bool startNewCheck(bool takeWaitingCall = true);

    // A call: the caller looked up among the cards, put on the check when it may be, and logged in CALLS.
    // Returns the text of the screen's top panel: line + " : " + number + " " + name.
    QString takeIncomingCall(const QString& line, const QString& number);

    // "&Oku": the card of the check's customer copied into its code and invoice columns.
    void readCard();
    // "Listeden Seç": the customer chosen on the card screen.
    void chooseCustomer(int customerId);
    // "Bu Adresi Kaydet": the check's name and address kept on the card whose code is the check's customer
    // code, a new card when there is none. Returns the text of the message label.
    QString saveAddress();
    // "Seçili Kalemi Siparişe Ekle": one more of a product; a line neither printed nor sent grows, else a
    // new line. A new check is stored first.
    void addProduct(const QString& productCode);
    // "&Siparişe Devam": the check stored (a new one moves to the next free table when its own was taken
    // meanwhile). Returns its counter.
    int proceed();
    // "&Vazgeç": the check's changes given up and the check put away; a new check is not stored. One this
    // screen stored for its items goes again with them (their stock back), unless a line of it was sent
    // or printed meanwhile.
    void giveUp();

    // The customer on the check (MUSTERIID), 0 when none.
    int customerId() const;
    QList<DeliveryOrder::Ordered> lastOrders() const;
    QList<DeliveryOrder::Ordered> mostOrdered() const;
    // " Adisyon" after the count of the customer's checks.
    QString checkCountText() const;

    QString department() const { return m_department; }
    // The call waiting for a new delivery check, if any (process-wide: the screen comes and goes).
    static std::optional<Call> waitingCall();
    static void forgetWaitingCall();

private:
    bool callMayLand() const;
    void dropStoredCheck();
    void putCaller(const DeliveryOrder::Caller& caller, const QString& number);

    pos::TFDM& m_fdm;
    QString m_department;
    int m_started = 0;          // the counter of the new check this screen started
    bool m_callTaken = false;   // a call has reached that check
    bool m_storedEarly = false; // that check was stored for its items before "&Siparişe Devam"
};

} // namespace settlement
