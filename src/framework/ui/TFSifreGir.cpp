/*
 * Shows a modal prompt around one masked line edit. A caller runs exec() and reads password() only
 * when it returns Accepted, because the entry still holds its text after a cancel.
 */
#include "TFSifreGir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fwui {

TFSifreGir::TFSifreGir(const QString& caption, const QString& prompt, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    m_entry = new QLineEdit(this);
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setMinimumHeight(44);
    layout->addWidget(m_entry);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&Tamam", this);
    auto* cancel = new QPushButton("&Vazgeç", this);
    for (QPushButton* b : {ok, cancel}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    // Enter in the entry presses this button, so a person can type and confirm without touching
    // the screen.
    ok->setDefault(true);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFSifreGir::password() const {
    return m_entry->text();
}

} // namespace fwui
