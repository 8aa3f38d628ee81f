#pragma once

#include "DeliveryCheck.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pos {
class TFDM;
}

namespace settlementui {

// "Paket Sipariş Alma": a delivery order taken on the check data module's open check, a new delivery
// check when none is open. One at a time: modal from the menu, without waiting when a call opens it; a
// call while it is open goes to it. The rules live in settlement::DeliveryCheck.
class TFPaketSip : public QDialog {
    Q_OBJECT
public:
    // `forCall`: opened by a call, which takes the new check (a call that waited does not).
    explicit TFPaketSip(pos::TFDM& fdm, QWidget* parent = nullptr, bool forCall = false);
    ~TFPaketSip() override;

    // The screen that is open, if any.
    static TFPaketSip* current();
    // "Paket Siparişi Al": modal; the screen already open comes to the front instead.
    static void openFromMenu(pos::TFDM& fdm, QWidget* parent);
    // A call: the screen opened without waiting when it is not open, then the call taken.
    static TFPaketSip* takeCall(pos::TFDM& fdm, QWidget* parent, const QString& line, const QString& number);

    void takeIncomingCall(const QString& line, const QString& number);
    void readCard();        // "&Oku"
    void chooseFromList();  // "Listeden Seç"
    void saveAddress();     // "Bu Adresi Kaydet"
    void showLastOrders();  // "&Son Siparişler"
    void showMostOrdered(); // "&En Çok İstenenler"
    void addSelected();     // "Seçili Kalemi Siparişe Ekle"
    void proceed();         // "&Siparişe Devam"
    void giveUp();          // "&Vazgeç"

    QLineEdit* field(const QString& name) const { return m_edits.value(name); }
    QPushButton* button(const QString& name) const;
    QLabel* PCaller = nullptr;  // the caller: line : number name
    QLabel* LMasa = nullptr;    // the check's department and table
    QLabel* LAdisyon = nullptr; // the customer's check count
    QLabel* LMesaj = nullptr;   // what "Bu Adresi Kaydet" did
    QComboBox* ByCode = nullptr;
    QComboBox* ByName = nullptr;
    QTableWidget* DBGSiparis = nullptr; // past orders
    QTableWidget* DBGSatir = nullptr;   // the check's lines
    QCheckBox* CBCallerID = nullptr;

    void reject() override; // Escape and the window's close are "&Vazgeç"

private:
    void fillCustomers();
    void fromCheck();
    void toCheck();
    void customerChosen(QComboBox* box);
    void showOrders(const QList<settlement::DeliveryOrder::Ordered>& rows, bool withWaiters);

    pos::TFDM& m_fdm;
    settlement::DeliveryCheck m_rules;
    QMap<QString, QLineEdit*> m_edits;
    bool m_filling = false;
    bool m_closing = false;
};

} // namespace settlementui
