/*
 * Collects a code and a password and leaves the decision to UserLogin: begin() runs while the
 * dialog is built, signIn() on Ok and cancel() on Cancel. The dialog is accepted only after
 * signIn() has returned normally; a ValidationError is shown and the user may try again. The other
 * ways out request the end of the program unless a login is already done.
 */
#include "TFLogin.h"

#include "AppContext.h"
#include "DatabaseChoice.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "UserLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fwui {

TFLogin::TFLogin(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Morvane Login");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_code = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {m_code, m_password})
        e->setMinimumHeight(44);
    form->addRow("Kodu", m_code);
    form->addRow("Şifresi", m_password);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton("&Ok", this);
    auto* cancelButton = new QPushButton("&Cancel", this);
    for (QPushButton* b : {okButton, cancelButton}) {
        b->setMinimumHeight(48);
        // Otherwise Enter in a field would also click a button, on top of the returnPressed
        // handlers below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &TFLogin::ok);
    connect(cancelButton, &QPushButton::clicked, this, &TFLogin::cancel);
    connect(m_code, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &TFLogin::ok);

    m_code->setText(fw::UserLogin::begin());
    m_password->clear();
}

void TFLogin::install() {
    fw::DatabaseChoice::ShowLoginDialog = [] {
        TFLogin login;
        login.exec();
    };
}

void TFLogin::ok() {
    fw::Guarded([&] {
        // If the focus is still in a filled code field, Ok only moves on to the password. An empty
        // code goes straight to signIn().
        if (m_code->hasFocus() && !m_code->text().isEmpty()) {
            m_password->setFocus();
            return;
        }
        try {
            fw::UserLogin::signIn(m_code->text(), m_password->text());
        } catch (const fw::ValidationError& e) {
            m_error = e.message;
            fw::ShowError(e.message);
            // The field is picked by exact message text, so this literal must match what signIn()
            // throws; any other message leads back to the code.
            QLineEdit* field = e.message == "Şifreniz Hatalı" ? m_password : m_code;
            field->setFocus();
            field->selectAll();
            return;
        }
        accept();
    });
}

// A refused cancel leaves the dialog open. The base reject() is called directly because the
// override below could request the quit a second time.
void TFLogin::cancel() {
    if (!fw::UserLogin::cancel())
        return;
    fw::RequestQuit();
    QDialog::reject();
}

// Handles Escape and the close box; with LoginDone already set, they just close the dialog.
void TFLogin::reject() {
    // Closing without a valid user ends the program.
    if (!fw::App().LoginDone)
        fw::RequestQuit();
    QDialog::reject();
}

} // namespace fwui
