#pragma once

#include "DiscountTable.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace pos {
class TFDM;
}

namespace settlementui {

// "Ind Sor": a member found by name (typed or on the letter keys) or by card, and the member's discount put
// on the open check ("&İndirimi Adisyona Aktar"). The list starts empty. The rules are
// settlement::DiscountTable's.
class TFIndSor : public QDialog {
    Q_OBJECT
public:
    explicit TFIndSor(pos::TFDM* fdm, QWidget* parent = nullptr);
    // From the main screen's "IndSor" and the menu's "İsimden Uye İndirim Bul" (`fdm` without a check: the
    // lookup alone).
    static void run(pos::TFDM* fdm, QWidget* parent);

    QLineEdit* EAdi = nullptr;
    QLineEdit* EKart = nullptr;
    QTableWidget* DBG = nullptr;
    void search(); // "Uye Sor"
    void give();   // "&İndirimi Adisyona Aktar"

private:
    pos::TFDM* m_fdm;
    QList<settlement::DiscountTable::Member> m_found;
};

} // namespace settlementui
