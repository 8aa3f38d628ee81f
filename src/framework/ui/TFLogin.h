#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fwui {

// The user login ("Morvane Login"): code and password. Leaving it without a
// valid user ends the program.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget* parent = nullptr);
    QLineEdit* code() const { return m_code; }
    QLineEdit* password() const { return m_password; }
    void ok();
    void cancel();
    QString lastError() const { return m_error; }

    // Opens it from the database dialog when the user is unknown on the chosen database.
    static void install();

protected:
    void reject() override;

private:
    QLineEdit* m_code;
    QLineEdit* m_password;
    QString m_error;
};

} // namespace fwui
