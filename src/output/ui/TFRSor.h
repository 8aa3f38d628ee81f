#pragma once

#include <QDialog>

namespace outputui {

// The design question of a banded run: "&Dizayn Et" (13), "&Vazgeç" (12), "&Yazdır" (14) or "Raporu
// Ekranda &Göster" (11); closing the window is "&Vazgeç".
class TFRSor : public QDialog {
    Q_OBJECT
public:
    explicit TFRSor(QWidget* parent = nullptr);
    int answer() const { return m_answer; }
    static int ask();

private:
    int m_answer = 11; // closed without a button: the report is shown, as for any answer but the others
};

} // namespace outputui
