/*
 * Builds the dialog that routes a department's six kinds of printout to printers and keeps the
 * choices as program parameters. The constructor fills the departments, connects the signals,
 * lists the printers and then shows the routes of the first department. The three check boxes
 * write their parameter the moment they are toggled, while the printer names are written only by
 * save(), after a yes. One index links kPurposes, the captions and m_printers, so the three must
 * keep the same order.
 */
#include "TFYazici.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Parameters.h"
#include "PrinterRouting.h"
#include "RawPrinter.h"
#include "TFSDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace outputui {

using output::PrinterRouting;
using P = PrinterRouting::Purpose;

namespace {
// Index 0 is the check, 1 the invoice, 2 to 5 the groups. Reordering this list alone would store a
// printer under another purpose than its caption says.
const std::array<P, 6> kPurposes{P::Check, P::Invoice, P::Group1, P::Group2, P::Group3, P::Group4};
}

TFYazici::TFYazici(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Yazıcı Ayarları");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_department = new QComboBox(this);
    m_department->setObjectName("DBDepart");
    // A failed read is shown and the dialog still opens, with the departments added before the
    // error.
    try {
        auto q = fw::FSDM->DB.exec("SELECT KODU,ADI FROM DEPART ORDER BY KODU");
        // The visible text is code and name, the item data is the bare code; showDepartment() and
        // save() read only the data.
        while (q.next())
            m_department->addItem(q.value(0).toString() + " " + q.value(1).toString(), q.value(0).toString());
    } catch (const fw::DatabaseError& e) {
        fw::ShowError(e.message);
    }
    form->addRow("Departman", m_department);
    const QStringList captions{"Adisyon Yazicisi",
                               "Fatura Yazicisi",
                               "I. Siparis Çiktisi Yazicisi ",
                               "II. Siparis Çiktisi Yazicisi ",
                               "III. Siparis Çiktisi Yazicisi ",
                               "IV. Siparis Çiktisi Yazicisi "};
    for (int i = 0; i < 6; ++i) {
        m_printers[size_t(i)] = new QComboBox(this);
        // Editable, so that a stored name this machine does not list can still be shown, and
        // another one typed.
        m_printers[size_t(i)]->setEditable(true);
        m_printers[size_t(i)]->setMinimumHeight(40);
        form->addRow(captions[i], m_printers[size_t(i)]);
    }
    layout->addLayout(form);
    m_orders = new QCheckBox("Sipariş Çıkıtıları Gönderilsin", this);
    m_direct = new QCheckBox("Çıktılar Bu Terminalde Direk Yazıcıdan Çıksın", this);
    m_dos = new QCheckBox("Dos Çıktısı Kullan", this);
    // The boxes get their stored state before their signals are connected, so opening the dialog
    // writes nothing back.
    m_orders->setChecked(fw::ReadParam("Siparis", "Siparis Cıktıları Verilsin", "0") == "1");
    m_direct->setChecked(fw::ReadParam("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "1") == "1");
    m_dos->setChecked(fw::ReadParam("Printer", "Dos Çıktısı Kullan", "0") == "1");
    for (QCheckBox* box : {m_orders, m_direct, m_dos})
        layout->addWidget(box);
    // Makes the slot for one parameter. It keeps only the two pointers, so callers must pass
    // string literals or other text that outlives the dialog.
    auto write = [](const char* section, const char* key) {
        return [section, key](bool on) { fw::WriteParam(section, key, on ? "1" : "0"); };
    };
    connect(m_orders, &QCheckBox::toggled, this, write("Siparis", "Siparis Cıktıları Verilsin"));
    connect(m_direct, &QCheckBox::toggled, this, write("Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver"));
    // This box also decides where the printer names come from, so the lists are filled again with
    // the new state.
    connect(m_dos, &QCheckBox::toggled, this, [this, write](bool on) {
        write("Printer", "Dos Çıktısı Kullan")(on);
        fillPrinterLists();
    });
    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton("&Kaydet", this);
    auto* close = new QPushButton("&Çik", this);
    for (QPushButton* b : {saveButton, close}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFYazici::save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_department, &QComboBox::currentIndexChanged, this, &TFYazici::showDepartment);
    fillPrinterLists();
    // The first department became current before the signal was connected, so its routes have to
    // be shown by hand.
    showDepartment();
}

void TFYazici::fillPrinterLists() {
    fw::Guarded([&] {
        QStringList names;
        if (m_dos->isChecked()) {
            names = output::RawPrinter::installedPrinters();
        } else {
            for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
                names << info.printerName();
        }
        for (QComboBox* box : m_printers) {
            // Clearing empties the text and adding items selects the first one, so the text is set
            // aside and put back. A name absent from the new list stays as typed text.
            const QString current = box->currentText();
            box->clear();
            box->addItems(names);
            box->setCurrentText(current);
        }
    });
}

// Replaces all six texts, so names typed for the previous department and not saved are dropped.
void TFYazici::showDepartment() {
    fw::Guarded([&] {
        const QString code = m_department->currentData().toString();
        for (int i = 0; i < 6; ++i)
            m_printers[size_t(i)]->setCurrentText(PrinterRouting::PrinterFor(code, kPurposes[size_t(i)]));
    });
}

void TFYazici::save() {
    fw::Guarded([&] {
        if (!fw::AskYesNo("Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?"))
            return;
        const QString code = m_department->currentData().toString();
        // All six are written, the unchanged ones too; an emptied box stores an empty name.
        for (int i = 0; i < 6; ++i)
            fw::WriteParam("Yazici Ayarlari", PrinterRouting::key(code, kPurposes[size_t(i)]),
                           m_printers[size_t(i)]->currentText().trimmed());
        fw::ShowMessage(
            "Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen Konfig den kontrol ediniz.");
        // Reads the routes back, so the boxes show what PrinterFor() now answers instead of the
        // typed text.
        showDepartment();
    });
}

} // namespace outputui
