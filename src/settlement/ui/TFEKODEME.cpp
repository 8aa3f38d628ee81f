/*
 * Takes a part payment on the open check, split over four kinds of payment. The constructor shows
 * what is paid and what remains, the touch pad types into the entries, and take() hands the four
 * amounts to InterimPayment. The dialog closes as accepted only when that succeeds, which is what
 * run() reports.
 */
#include "TFEKODEME.h"

#include "Guarded.h"
#include "InterimPayment.h"
#include "Messages.h"
#include "Money.h"
#include "NumericPad.h"
#include "ShowModalForm.h"
#include "TFDM.h"
#include "TouchWidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

using namespace fwui;

TFEKODEME::TFEKODEME(pos::TFDM& fdm, QWidget* parent) : QDialog(parent), m_fdm(fdm) {
    setObjectName("TFEKODEME");
    setWindowTitle(fw::Translate("Ara Ödeme"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Shown as whole liras; what is compared is the remaining to the cent.
    auto* paid = new QLabel(fw::Money::format(settlement::InterimPayment::paid(fdm.tAdisyon), 0), this);
    auto* left = new QLabel(fw::Money::format(settlement::InterimPayment::remaining(fdm.tAdisyon), 0), this);
    paid->setObjectName("LOdenen");
    left->setObjectName("LKalan");
    form->addRow(fw::Translate("Ödenen"), paid);
    form->addRow(fw::Translate("Kalan Bakiye"), left);
    QLineEdit* first = nullptr;
    // These names are the keys by which take() finds the entries again through entry(), so a
    // renamed box must be renamed there too.
    for (auto [name, caption] :
         {std::pair{"ENAKIT", "Nakit"}, {"EKK", "K.Kartı"}, {"ETICKET", "Bilet"}, {"EACIK", "Açık Hesap"}}) {
        auto* edit = touchEdit(name, 0, this);
        edit->setAlignment(Qt::AlignRight);
        form->addRow(fw::Translate(caption), edit);
        if (!first)
            first = edit;
    }
    auto* pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "Sil"}, 4, this);
    // The pad types into the cash box when no other entry is in use.
    pad->setFallback(first);
    layout->addWidget(pad);
    connect(pad, &NumericPad::pressed, pad, &NumericPad::typeInto);
    QPushButton *ok = nullptr, *cancel = nullptr;
    layout->addLayout(okCancelRow(this, "&Ödeme Al", &ok, &cancel));
    connect(ok, &QPushButton::clicked, this, [this] { take(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    first->setFocus();
}

bool TFEKODEME::run(pos::TFDM& fdm, QWidget* parent) {
    return fwui::ShowModalForm(new TFEKODEME(fdm, parent)) == QDialog::Accepted;
}

QLineEdit* TFEKODEME::entry(const QString& name) const {
    // An unknown name gives a null pointer.
    return findChild<QLineEdit*>(name);
}

void TFEKODEME::take() {
    // An empty or unreadable entry counts as 0; to the kuruş.
    auto amount = [this](const char* name) {
        // Each entry is rounded by itself before the four are passed on, so they reach
        // InterimPayment as whole kuruş.
        return fw::Money::round(fw::Money::parse(entry(name)->text()));
    };
    // A failure caught by the guard leaves the dialog open with the typed amounts still there, so
    // they can be corrected.
    if (fw::Guarded([&] {
            settlement::InterimPayment::take(m_fdm, amount("ENAKIT"), amount("EKK"), amount("ETICKET"),
                                             amount("EACIK"));
        }))
        accept();
}

} // namespace settlementui
