#pragma once

#include <QDialog>

class QLineEdit;

namespace pos {
class TFDM;
}

namespace settlementui {

// "İndirim Tanımları": the rules a cashier may choose by hand as cards (four by six), the reason typed on
// the keys, "İndirimi Seç", "İndirimi Sil" and "Vazgeç". The rules are settlement::DiscountTable's.
class TFIndSec : public QDialog {
    Q_OBJECT
public:
    explicit TFIndSec(pos::TFDM& fdm, QWidget* parent = nullptr);
    static void run(pos::TFDM& fdm, QWidget* parent);

    QLineEdit* EReason = nullptr;
    int chosen() const { return m_chosen; }
    void choose(int id); // a card
    void take();         // "İndirimi Seç"
    void remove();       // "İndirimi Sil"

private:
    pos::TFDM& m_fdm;
    int m_chosen = 0;
};

} // namespace settlementui
