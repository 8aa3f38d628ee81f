#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace posui {

// "Yetki Kontrol": the waiter's card again before work goes on at a table.
class TFGYetki : public QDialog {
    Q_OBJECT
public:
    explicit TFGYetki(QWidget* parent = nullptr);
    static bool run(QWidget* parent = nullptr);
    QLineEdit* cardField() const { return m_card; }
    QLabel* status() const { return m_label; }

private:
    void ok();
    QLineEdit* m_card;
    QLabel* m_label;
};

} // namespace posui
