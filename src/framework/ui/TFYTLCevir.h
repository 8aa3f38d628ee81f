#pragma once

#include <QDialog>

class QLineEdit;

namespace fwui {

// "TL-YTL Dönüşüm": converts between the old and the new lira. The value lives
// in the dialog only; nothing is written to the database.
class TFYTLCevir : public QDialog {
    Q_OBJECT
public:
    explicit TFYTLCevir(QWidget* parent = nullptr);
    QLineEdit* tl() const { return m_tl; }
    QLineEdit* ytl() const { return m_ytl; }
    void convertFromTl();
    void convertFromYtl();

private:
    QLineEdit* m_tl;
    QLineEdit* m_ytl;
};

} // namespace fwui
