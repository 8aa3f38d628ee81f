#pragma once

#include "Payment.h"
#include "RestaurantPayment.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace pos {
class TFDM;
}

namespace settlementui {

class CustomerAccountPage;

// "Ödeme": the restaurant payment screen, working on the open check of the data module.
class TFOdemeRest : public QDialog {
    Q_OBJECT
public:
    explicit TFOdemeRest(pos::TFDM& fdm, QWidget* parent = nullptr);
    // Opens it modally (with the form rights); true when the check was paid.
    static bool run(pos::TFDM& fdm, QWidget* parent);

    QLineEdit* amount(settlement::Payment::Kind kind) const { return m_amounts.value(kind); }
    QPushButton* button(const QString& name) const;

private:
    void fromCheck();
    void fillCustomers();
    void toCheck();
    void amountTyped(settlement::Payment::Kind kind);
    void whole(settlement::Payment::Kind kind);
    void balance(settlement::Payment::Kind kind);
    void showEquivalents();
    void findCustomer();
    void pay();
    void cancelPayment();

    pos::TFDM& m_fdm;
    settlement::RestaurantPayment m_payment;
    QMap<settlement::Payment::Kind, QLineEdit*> m_amounts;
    QComboBox* m_bank;
    QComboBox* m_issuer;
    QComboBox* m_currency;
    QLineEdit* m_currencyAmount;
    QLineEdit* m_rate;
    QWidget* m_bankRow;
    QWidget* m_issuerRow;
    QWidget* m_currencyRow;
    QComboBox* m_customer;
    CustomerAccountPage* m_accounts = nullptr;
    QTabBar* m_currencies;
    QList<QLabel*> m_equivalents;
    bool m_filling = false;
};

} // namespace settlementui
