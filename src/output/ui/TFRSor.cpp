/*
 * Asks what to do with a report and returns the answer as a number that the caller acts on.
 */
#include "TFRSor.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace outputui {

TFRSor::TFRSor(QWidget* parent) : QDialog(parent) {
    setObjectName("FRSor");
    setWindowTitle("Rapor");
    auto* layout = new QVBoxLayout(this);
    for (const auto& [caption, answer] :
         {std::pair{"Raporu Ekranda &Göster", 11}, {"&Yazdır", 14}, {"&Dizayn Et", 13}, {"&Vazgeç", 12}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setMinimumHeight(48);
        // Without auto-default, the Enter key does not press one of these buttons by itself.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, answer = answer] {
            // Each button accepts the dialog, even "Vazgeç", so only the stored number tells the
            // answers apart; cancelling is 12.
            m_answer = answer;
            accept();
        });
        layout->addWidget(b);
    }
}

int TFRSor::ask() {
    TFRSor dialog;
    dialog.exec();
    return dialog.answer();
}

} // namespace outputui
