#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pos {
class TFDM;
}

namespace settlementui {

// "Ara Ödeme": part of the amount taken on the open check, which stays open.
class TFEKODEME : public QDialog {
    Q_OBJECT
public:
    explicit TFEKODEME(pos::TFDM& fdm, QWidget* parent = nullptr);
    static bool run(pos::TFDM& fdm, QWidget* parent);
    QLineEdit* entry(const QString& name) const;

private:
    void take();

    pos::TFDM& m_fdm;
};

} // namespace settlementui
