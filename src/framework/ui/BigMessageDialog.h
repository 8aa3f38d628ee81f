#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace fwui {

// The large message window of the settlement screens ("Morvane Dialog"):
// created once and reused, one word-wrapped label in the given size and colour.
class BigMessageDialog : public QDialog {
    Q_OBJECT
public:
    static BigMessageDialog& instance();
    bool ask(const QString& text, bool withCancel, int fontSize, const QString& colour);

private:
    BigMessageDialog();
    QLabel* m_label;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace fwui
