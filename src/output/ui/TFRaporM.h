#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace outputui {

// The user report menu's editor ("Raporlar Menusu"): the menu file as text, a line per item
// "Menüdeki Rapor Adı=Tasarım Dosyasının Adı"; "Kaydet" writes it back, "Vazgeç" closes.
class TFRaporM : public QDialog {
    Q_OBJECT
public:
    explicit TFRaporM(QWidget* parent = nullptr);
    QPlainTextEdit* Memo = nullptr;
    bool save();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace outputui
