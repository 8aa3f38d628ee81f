#pragma once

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

// "Fatura Bilgisi": the open check's invoice data (name, address, tax office and number, customer, invoice
// number) with its totals, taken from or written to a customer card, and the check printed split into
// equal parts. Result 1 on "Kaydet" or "&Yazdır"; a split print ends it cancelled, so the caller prints no
// invoice of its own.
class TFFBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TFFBilgi(pos::TFDM& fdm, QWidget* parent = nullptr);
    static int run(pos::TFDM& fdm, QWidget* parent);

    QLineEdit* field(const QString& name) const { return m_edits.value(name); }
    QLabel* total(const QString& name) const { return m_totals.value(name); }
    QPushButton* button(const QString& name) const;
    QComboBox* ByCode = nullptr;
    QComboBox* ByName = nullptr;

    void readCard();   // "Karttan Oku"
    void writeCard();  // "Karttaki Adresi Güncelle veya Ekle"
    void chooseCard(); // "Listeden Seç"
    void splitPrint(); // "Adisyonu Bölerek  Yazdir"
    void save();       // "Kaydet", "&Yazdır"
    void cancelData(); // "&Vazgeç"

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fromCheck();
    void toCheck();
    void fillCustomers();
    void customerChosen(QComboBox* box);

    pos::TFDM& m_fdm;
    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, QLabel*> m_totals;
    bool m_filling = false;
};

} // namespace settlementui
