#pragma once

#include <QDialog>

class QButtonGroup;

namespace outputui {

// "Çıktı Türünü Seçiniz": the output kind of a list; Cancel prints nothing.
class TFLCTuru : public QDialog {
    Q_OBJECT
public:
    explicit TFLCTuru(QWidget* parent = nullptr);
    QButtonGroup* kinds() const { return m_kinds; }
    void report(); // "&Raporla"

private:
    QButtonGroup* m_kinds;
};

} // namespace outputui
