/*
 * A dialog around one check in the data module: it keeps its own payment object, and a map ties
 * the payment kinds to the edits their amounts are typed in.
 */
#pragma once

#include "FastFoodPayment.h"
#include "Payment.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {
class TFDM;
}

namespace settlementui {

// "Odeme": the fast-food payment screen: five kinds, the money handed over and the change,
// the discount and service of the check.
class TFOdemeFastF : public QDialog {
    Q_OBJECT
public:
    explicit TFOdemeFastF(pos::TFDM& fdm, QWidget* parent = nullptr);
    static bool run(pos::TFDM& fdm, QWidget* parent);

    // Null for a kind without an edit, since QMap::value() gives a default pointer for a missing
    // key.
    QLineEdit* amount(settlement::Payment::Kind kind) const { return m_amounts.value(kind); }
    QLineEdit* tendered() const { return m_tendered; }

private:
    void fromCheck();
    void toCheck(bool strict);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void kindButton(settlement::Payment::Kind kind, bool whole);
    void setRate(const char* field, const QString& text);
    void pay();

    // Held by reference, so the data module has to outlive the dialog.
    pos::TFDM& m_fdm;
    settlement::FastFoodPayment m_payment;
    QMap<settlement::Payment::Kind, QLineEdit*> m_amounts;
    QLineEdit* m_total;
    QLineEdit* m_tendered;
    QLabel* m_change;
    QLabel* m_discountAmount;
    QLabel* m_serviceAmount;
    QComboBox* m_discount;
    QComboBox* m_service;
    QComboBox* m_bank;
    bool m_filling = false;
};

} // namespace settlementui
