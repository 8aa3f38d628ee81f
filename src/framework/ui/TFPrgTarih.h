#pragma once

#include <QDialog>

class QDateEdit;

namespace fwui {

// The program date dialog ("Program Tarihi"): an authorised user changes the business date.
class TFPrgTarih : public QDialog {
    Q_OBJECT
public:
    explicit TFPrgTarih(QWidget* parent = nullptr);
    QDateEdit* picker() const { return m_picker; }
    void change(); // "&Değiştir"

private:
    QDateEdit* m_picker;
};

} // namespace fwui
