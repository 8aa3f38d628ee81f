#pragma once

#include "TerminalLogin.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace fwui {
class NumericPad;
}

namespace posui {

// The terminal login "Sisteme Giris": department, waiter and card code, typed
// on the pad, picked from the lists or the touch pickers, or read by a card
// reader into the card field.
class TFTSLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFTSLogin(QWidget* parent = nullptr);

    // Shows the dialog; true when a waiter signed in.
    static bool run(QWidget* parent = nullptr);

    QLineEdit* departmentField() const { return m_department; }
    QLineEdit* waiterField() const { return m_waiter; }
    QLineEdit* cardField() const { return m_card; }
    QLabel* status() const { return m_status; }
    // Hooks for the pickers; a test may replace them.
    std::function<QString(const QList<pos::LoginChoice>&)> PickDepartment;
    std::function<QString(const QList<pos::LoginChoice>&)> PickWaiter;

private:
    void fillWaiters();
    void ok();
    void cancel();
    void syncList(QComboBox* list, const QString& code);

    QList<pos::LoginChoice> m_departments;
    QList<pos::LoginChoice> m_waiters;
    QLineEdit* m_department;
    QComboBox* m_departmentList;
    QLineEdit* m_waiter;
    QComboBox* m_waiterList;
    QLineEdit* m_card;
    QLabel* m_status;
    fwui::NumericPad* m_pad;
};

} // namespace posui
