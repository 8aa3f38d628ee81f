/*
 * One dialog object serves all questions: instance() builds it on first use, and ask() sets font,
 * colour, text and button visibility before blocking in exec(). The label and buttons keep their
 * settings between calls, so whatever may differ from one question to the next has to be set again
 * in ask(). The answer is true only when the dialog ends as accepted.
 */
#include "BigMessageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fwui {

BigMessageDialog& BigMessageDialog::instance() {
    // Never deleted, so no widget destructor runs during static destruction, when the QApplication
    // is already gone.
    static BigMessageDialog* dialog = new BigMessageDialog; // lives as long as the application
    return *dialog;
}

BigMessageDialog::BigMessageDialog() {
    setWindowTitle("Morvane Dialog");
    setMinimumSize(520, 260);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label, 1);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton("&Tamam", this);
    m_cancel = new QPushButton("&Vazgeç", this);
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setMinimumHeight(56);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool BigMessageDialog::ask(const QString& text, bool withCancel, int fontSize, const QString& colour) {
    QFont font = m_label->font();
    // Qt accepts only positive point sizes, so 0 or a negative size becomes 10, while 24 stays 24.
    font.setPointSize(fontSize > 0 ? fontSize : 10);
    m_label->setFont(font);
    m_label->setStyleSheet("color: " + colour + ";");
    m_label->setText(text);
    // Hiding the button does not disable Escape, which still rejects, so false can come back even
    // without Cancel.
    m_cancel->setVisible(withCancel);
    m_ok->setDefault(true);
    return exec() == QDialog::Accepted;
}

} // namespace fwui
