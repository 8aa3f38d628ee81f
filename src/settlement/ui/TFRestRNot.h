#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace settlementui {

// "Notlar": the reservation desk's notepad, "RezNot.Txt" beside the program, read when shown (a missing
// file leaves it empty) and written on "&Kaydet".
class TFRestRNot : public QDialog {
    Q_OBJECT
public:
    explicit TFRestRNot(QWidget* parent = nullptr);
    QPlainTextEdit* memo() const { return m_memo; }
    void load();
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_memo;
};

} // namespace settlementui
