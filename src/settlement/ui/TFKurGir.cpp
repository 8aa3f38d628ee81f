/*
 * Shows and edits one day's exchange rates from DOVIZISL, with the day picked in a date field
 * above the grid. A change of date goes through showDay(), which replaces the filter value and
 * queries again. Copying and reading from the bank both end in showDay() as well, because they can
 * change rows behind the grid. Buttons and function keys call the same two methods, each inside
 * fw::Guarded.
 */
#include "TFKurGir.h"

#include "BusinessDate.h"
#include "CentralBankClient.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "RateTransfer.h"
#include "TFKurOku.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace settlementui {

namespace {
// The filter compares with the stored column, so the date is first put into the form the
// database's dialect uses for dates.
QVariant dayValue(const QDate& day) {
    return fw::FSDM->DB.dialect().toDb(day, fw::FieldKind::Date);
}
} // namespace

TFKurGir::TFKurGir(QWidget* parent) : formsui::TFStdAdo("FKurGir", "Gunluk Kur Girisi", parent) {
    tDBG.eTableName = "DOVIZISL";
    tDBG.eOrder = "KODU";
    tDBG.eFilter = "TARIH=?";
    // Fills the single ? of eFilter; showDay() swaps in another day the same way, so the list must
    // keep exactly one value.
    filterValues = {dayValue(fw::ProgramDate())};
    // The date field plays no part here: a row added while another day is shown still gets the
    // program date.
    tDBG.OnNewRecord = [](fw::TDDSet& d) { d.setComputed("TARIH", fw::ProgramDate()); };
    setDesignColumns({{"TARIH", "Tarih", 90},
                      {"KODU", "Döviz Kodu", 90},
                      {"KUR1", "Kur 1", 90},
                      {"KUR2", "Kur 2", 90},
                      {"KUR3", "Kur 3", 90},
                      {"KUR4", "Kur 4", 90}});
    setRequiredFields({{"KODU", "Döviz Kodu"}});
    auto* row = new QHBoxLayout;
    dtpTarih = new QDateEdit(fw::ProgramDate(), this);
    dtpTarih->setObjectName("dtpTarih");
    dtpTarih->setDisplayFormat("dd.MM.yyyy");
    dtpTarih->setCalendarPopup(true);
    connect(dtpTarih, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { fw::Guarded([&] { showDay(d); }); });
    row->addWidget(dtpTarih);
    auto* copy = new QPushButton("F2 : Kurları Bugüne Kopyala", this);
    copy->setObjectName("BtnKopyala");
    // Without this, Enter in a dialog could press the button and copy rates unasked.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { fw::Guarded([this] { copyToToday(); }); });
    row->addWidget(copy);
    auto* bank = new QPushButton("F3 : Kurları Merkez Bankasından Al", this);
    bank->setObjectName("BtnMerkezBankasi");
    bank->setAutoDefault(false);
    connect(bank, &QPushButton::clicked, this, [this] { fw::Guarded([this] { readFromBank(); }); });
    row->addWidget(bank);
    row->addStretch();
    // Relies on the base form's layout being a QVBoxLayout with at least one item; index 1 puts
    // the row right below the first.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, row);
}

void TFKurGir::showDay(const QDate& day) {
    filterValues = {dayValue(day)};
    requery();
}

void TFKurGir::copyToToday() {
    QString message;
    const bool done = settlement::RateTransfer::copyToProgramDate(dtpTarih->date(), &message);
    // The message has two uses: on failure it is the reason and is thrown, on success it is shown
    // as information if there is any.
    if (!done)
        throw fw::ValidationError(message);
    if (!message.isEmpty())
        fw::ShowInfo(message);
    dtpTarih->setDate(fw::ProgramDate());
    // setDate() raises dateChanged only when the date differs. If the field already stood on the
    // program date, this direct call is what refreshes the grid.
    showDay(fw::ProgramDate());
}

void TFKurGir::readFromBank() {
    TFKurOku reader(settlement::CentralBankClient::configuredAddress(), this);
    // The dialog's result is ignored: rates may have been transferred even if it is closed by
    // cancelling, so the day is queried again either way.
    reader.exec();
    showDay(dtpTarih->date());
}

void TFKurGir::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        fw::Guarded([this] { copyToToday(); });
        return;
    }
    if (event->key() == Qt::Key_F3) {
        fw::Guarded([this] { readFromBank(); });
        return;
    }
    formsui::TFStdAdo::keyPressEvent(event);
}

} // namespace settlementui
