/*
 * Edits delivery runs on the standard form and assigns delivery checks to them. The record page
 * shows the run's checks and, when asked, the waiting ones as cards; adding or removing a check
 * goes through DeliveryRuns by the check's counter, then recalc() renews the total and
 * refreshChecks() both lists. A new run has to be stored before a check can point at it, which
 * storeRun() sees to. While a run is being edited, typed text lives in the editors, so methods
 * that change the record call editors()->store() before and editors()->load() after.
 */
#include "TFSIPDAGITIM.h"

#include "DeliveryRuns.h"
#include "Errors.h"
#include "FormRecord.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "OpenStdForm.h"
#include "RecordEditors.h"
#include "ReportDefinition.h"
#include "TouchWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace settlementui {

using settlement::DeliveryRuns;

namespace {
// A QPointer turns null by itself when the screen is destroyed, so current() cannot return a dead
// screen.
QPointer<TFSIPDAGITIM> s_open; // at most one runs screen shows a run to add checks to
}

TFSIPDAGITIM::TFSIPDAGITIM(QWidget* parent) : formsui::TFStdAdo("FSIPDAGITIM", "Sipariş Dağıtım", parent) {
    // The screen built last is the one current() gives.
    s_open = this;
    tDBG.eTableName = "SIPDAGITIM";
    // Newest day first; within a day the id puts the later run on top.
    tDBG.eOrder = "TARIH DESC,SIPDAGITIMID DESC";
    tDBG.AfterOpen = [](fw::TDDSet& runs) {
        runs.setClockTime("BASSAAT");
        runs.setClockTime("BITISSAAT");
    };
    tDBG.OnNewRecord = [](fw::TDDSet& run) { DeliveryRuns::newRun(run); };
    // The courier is checked here when the field gets its value, and once more in beforeSave().
    tDBG.OnValidate = [](fw::TDDSet& run, const QString& field, const QVariant& value) {
        if (field == "GKODU")
            DeliveryRuns::checkCourier(run, value.toString());
    };
    // The run's checks are let go before its record disappears, so that they do not stay tied to a
    // run that no longer exists.
    tDBG.BeforeDelete = [](fw::TDDSet& run) { DeliveryRuns::freeChecks(run.asInt("SIPDAGITIMID")); };
    // The total is not typed: recalc() writes it from the run's checks.
    readOnlyFields = {"SIPDAGITIMID", "TOPLAM"};
    setDesignColumns({{"SIPDAGITIMID", "No", 40},
                      {"TARIH", "Tarih", 80},
                      {"GKODU", "Dağıtıcı", 60},
                      {"ARACNO", "Araç No", 80},
                      {"BASSAAT", "Çıkış", 50},
                      {"BASKM", "Çıkış Km", 60},
                      {"BITISSAAT", "Dönüş", 50},
                      {"BITISKM", "Dönüş Km", 60},
                      {"TOPLAM", "Toplam", 80},
                      {"ACIKLAMA", "Ek Notlar", 150}});
    // The standard form's select button serves as the return button; selectRecord() is its action.
    command("SelectRec")->setText("Dönüş");
    addCommands({{"Raporlar", [this] {
                      QMenu menu(this);
                      for (const auto& [report, definition] :
                           {std::pair{"Günlük Dağıtım Raporu", "SIPDAG001.rpr"},
                            {"Tarihler Arası Dağıtım Raporu", "SIPDAG002.rpr"}, {"Dağıtım Toplamları", "SIPDAG003.rpr"}})
                          menu.addAction(QString::fromUtf8(report), [definition = QString(definition)] {
                              fw::Guarded([&] { output::ReportDefinition::run(definition); });
                          });
                      menu.exec(QCursor::pos());
                  }}});

    // The list page: only the runs still out, when asked.
    CBDagitimda = fwui::touchCheck("CBDagitimda", "Sadece Dağıtımdakileri Göster", this);
    // A run is still out as long as it has no return time.
    connect(CBDagitimda, &QCheckBox::toggled, this,
            [this](bool on) { fw::Guarded([&] { setExtraFilter(on ? "BITISSAAT IS NULL " : QString()); }); });
    if (auto* list = qobject_cast<QVBoxLayout*>(PC->widget(0)->layout()))
        list->addWidget(CBDagitimda);

    // The record page: the run's checks, and the cards of those in no run.
    auto* page = qobject_cast<QVBoxLayout*>(PC->widget(1)->layout());
    DBGPaket = new QTableWidget(0, 5, this);
    DBGPaket->setObjectName("DBGPaket");
    DBGPaket->setHorizontalHeaderLabels({"Adisyon", "Masa", "Ünvanı", "Adres", "Toplam"});
    DBGPaket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGPaket->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGPaket->verticalHeader()->hide();
    DBGPaket->horizontalHeader()->setStretchLastSection(true);
    CBGonderilmemis = fwui::touchCheck("CBGonderilmemis", "Gönderilmemiş Sipariş Listesini Aç", this);
    connect(CBGonderilmemis, &QCheckBox::toggled, this,
            [this](bool on) { fw::Guarded([&] { showWaiting(on); }); });
    DBCGPaket = new QListWidget(this);
    DBCGPaket->setObjectName("DBCGPaket");
    DBCGPaket->setViewMode(QListView::IconMode);
    DBCGPaket->setFlow(QListView::LeftToRight);
    DBCGPaket->setWrapping(true);
    DBCGPaket->setResizeMode(QListView::Adjust);
    DBCGPaket->setGridSize(QSize(180, 90)); // four cards to a row on the form's width
    // 4 * 180 + 24 = 744 pixels: four grid cells and some room to spare.
    DBCGPaket->setMinimumWidth(4 * 180 + 24);
    // Hidden until the check box above asks for it through showWaiting().
    DBCGPaket->hide();
    connect(DBCGPaket, &QListWidget::itemDoubleClicked, this,
            [this] { fw::Guarded([&] { addSelected(); }); });
    auto* buttons = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> actions{
        {"BtnAktar", "Seçili Paketi Dağıtımcının Listesine Aktar", [this] { addSelected(); }},
        {"BtnCikar", "Siparişi Listeden Çıkar", [this] { removeSelected(); }},
        {"BtnHesapla", "Hesapla", [this] { recalc(); }},
        {"BtnDondum", "Döndüm !", [this] { back(); }},
        {"BtnSipSec", "Si&p Seç", [this] { chooseOpenCheck(); }}};
    for (const auto& [name, caption, run] : actions) {
        auto* b = fwui::touchButton(name, caption, this);
        // In a dialog, Enter pressed in a field would otherwise trigger one of these buttons.
        b->setAutoDefault(false);
        // run is copied into the connection, because the actions list ends with the constructor.
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        buttons->addWidget(b);
    }
    // Without the expected layout the widgets still exist as children of the form, so
    // refreshChecks() can fill them all the same.
    if (page) {
        page->addWidget(DBGPaket, 1);
        page->addLayout(buttons);
        page->addWidget(CBGonderilmemis);
        page->addWidget(DBCGPaket, 1);
    }
    // The checks belong to the record page, so they are read when it comes to the front.
    connect(PC, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            fw::Guarded([&] { refreshChecks(); });
    });
}

TFSIPDAGITIM::~TFSIPDAGITIM() = default;

TFSIPDAGITIM* TFSIPDAGITIM::current() {
    return s_open.data();
}

void TFSIPDAGITIM::open(QWidget* parent) {
    formsui::OpenStdForm<TFSIPDAGITIM>(0, false, {}, {}, parent);
}

// 0 stands for no run, when the dataset is closed or empty.
int TFSIPDAGITIM::runId() const {
    return tDBG.active() && !tDBG.isEmpty() ? tDBG.asInt("SIPDAGITIMID") : 0;
}

// Fills the run's checks, and the waiting cards only while their box is ticked, sparing that query
// otherwise. With no run, runChecks() is asked for run 0.
void TFSIPDAGITIM::refreshChecks() {
    const auto mine = DeliveryRuns::runChecks(runId());
    DBGPaket->setRowCount(int(mine.size()));
    for (int r = 0; r < mine.size(); ++r) {
        const auto& c = mine[r];
        // The cells follow the headings given to DBGPaket in the constructor.
        const QStringList cells{QString::number(c.counter), c.table, c.name, c.address1,
                                fw::Money::format(c.total)};
        for (int col = 0; col < cells.size(); ++col)
            DBGPaket->setItem(r, col, new QTableWidgetItem(cells[col]));
        // The counter travels with the first cell as data; removeSelected() reads it from there
        // and not from the displayed text.
        DBGPaket->item(r, 0)->setData(Qt::UserRole, c.counter);
    }
    DBCGPaket->clear();
    if (!CBGonderilmemis->isChecked())
        return;
    for (const auto& c : DeliveryRuns::waitingChecks()) {
        auto* card =
            new QListWidgetItem(c.table + "\n" + c.name + "\n" + c.address1 + "\n" + c.address2, DBCGPaket);
        card->setData(Qt::UserRole, c.counter);
        card->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

// Ends in refreshChecks() by way of recalc(); whether cards are filled there depends on the box's
// own tick and not on this argument.
void TFSIPDAGITIM::showWaiting(bool on) {
    DBCGPaket->setVisible(on);
    recalc();
}

// Outside insert and edit there is nothing to store. In edit the typed text just goes into the
// record; a new run is really saved, then put back into edit so that the person can go on typing,
// and the editors are loaded again to show what saving filled in.
void TFSIPDAGITIM::storeRun() {
    if (tDBG.state() != fw::DataSetState::Insert && tDBG.state() != fw::DataSetState::Edit)
        return;
    editors()->store();
    if (tDBG.state() == fw::DataSetState::Insert) {
        forms::FormRecord::save(tDBG, {});
        tDBG.edit();
        editors()->load();
    }
}

void TFSIPDAGITIM::addSelected() {
    QListWidgetItem* card = DBCGPaket->currentItem();
    if (!card || DBCGPaket->count() == 0)
        return;
    addCheck(card->data(Qt::UserRole).toInt());
}

// runId() is asked after storeRun(), because a new run must be stored before a check can be tied
// to it.
void TFSIPDAGITIM::addCheck(int counter) {
    storeRun();
    DeliveryRuns::addCheck(runId(), counter);
    recalc();
}

// The check is released by its counter alone, so the run need not be stored first.
void TFSIPDAGITIM::removeSelected() {
    const int row = DBGPaket->currentRow();
    if (row < 0 || !DBGPaket->item(row, 0))
        return;
    DeliveryRuns::removeCheck(DBGPaket->item(row, 0)->data(Qt::UserRole).toInt());
    recalc();
}

// The run's total as its checks add up, shown in the editor without touching what is being typed.
void TFSIPDAGITIM::recalc() {
    // Without a run no total is written, but the lists below are still renewed.
    const int run = runId();
    if (run > 0) {
        const double total = DeliveryRuns::recalc(run);
        // In browse the record is posted at once. In insert or edit the typed text is stored
        // first, because load() refills the editors from the record and would wipe it out; the
        // total then waits for the person's own save.
        if (tDBG.state() == fw::DataSetState::Browse) {
            tDBG.setComputed("TOPLAM", total); // as stored a moment ago
            tDBG.post();
        } else {
            editors()->store();
            tDBG.setComputed("TOPLAM", total);
            editors()->load();
        }
    }
    refreshChecks();
}

// Calls the standard form's editRecord() and not the one below, so the list of waiting checks
// stays open. The second test covers the case where editing did not start. The typed values are
// stored before DeliveryRuns::back() gets the record, and load() then shows what it has set.
void TFSIPDAGITIM::back() {
    if (!editing())
        TFStdAdo::editRecord(); // the run in edit, on the record page
    if (!editing())
        return;
    editors()->store();
    DeliveryRuns::back(tDBG);
    editors()->load();
}

// The chosen check comes in through current() and addCheck(), not as a result here. When no list
// has been set the function is empty and the person gets a message.
void TFSIPDAGITIM::chooseOpenCheck() {
    if (ChooseOpenCheck)
        ChooseOpenCheck(this);
    else
        fw::ShowInfo("Bu işlev bu sürümde henüz kullanılamıyor.");
    refreshChecks();
}

// Unticking a ticked box fires its signal, so the cards are hidden and the lists renewed before
// editing starts.
void TFSIPDAGITIM::editRecord() {
    CBGonderilmemis->setChecked(false);
    TFStdAdo::editRecord();
}

// Brings the run on the current row back and moves to the next one, so that several runs can be
// returned by pressing the button repeatedly.
void TFSIPDAGITIM::selectRecord() {
    const int row = DBG->currentIndex().row();
    if (row < 0 || tDBG.isEmpty())
        return;
    tDBG.moveTo(row);
    // The count before is compared with the count after to tell whether the run has left the
    // filtered list.
    const int before = tDBG.recordCount();
    if (DeliveryRuns::returnNow(tDBG)) {
        tDBG.close(); // read again: with only the runs out shown, this one leaves the list
        requery();
    }
    // The next run: the same row when this one left the list.
    const int next = std::min(tDBG.recordCount() < before ? row : row + 1, tDBG.recordCount() - 1);
    // With row 2 of 5 runs: if the run left, 4 remain and min(2, 3) keeps row 2, where the next
    // run now stands; if it stayed, min(3, 4) goes to row 3. On the last row the choice stays on
    // the last run, and an empty list gives -1, so nothing is chosen.
    if (next >= 0)
        DBG->setCurrentIndex(DBG->model()->index(next, 0));
}

// A vehicle typed in: its kilometres at departure, once the field is left.
void TFSIPDAGITIM::editorsBuilt() {
    // The cast gives null when there is no such editor or it is not a line edit, and then
    // beforeSave() alone fills in the kilometres.
    auto* vehicle = qobject_cast<QLineEdit*>(editors()->editor("ARACNO"));
    if (!vehicle)
        return;
    connect(vehicle, &QLineEdit::editingFinished, this, [this, vehicle] {
        fw::Guarded([&] {
            // editingFinished also comes when the field is left unchanged; comparing with the
            // record keeps kilometres corrected by hand from being overwritten.
            if (!editing() || vehicle->text() == tDBG.asString("ARACNO"))
                return;
            // Puts the new vehicle into the record for startKm() and keeps the other typed fields
            // from being lost in load().
            editors()->store();
            tDBG.setValue("BASKM", DeliveryRuns::startKm(tDBG.asString("ARACNO")));
            editors()->load();
        });
    });
}

void TFSIPDAGITIM::beforeSave() {
    // A vehicle typed without leaving its field still gives its kilometres to a new run.
    if (tDBG.state() == fw::DataSetState::Insert && !tDBG.asString("ARACNO").isEmpty() &&
        tDBG.asFloat("BASKM") == 0)
        tDBG.setValue("BASKM", DeliveryRuns::startKm(tDBG.asString("ARACNO")));
    // Comes after the departure kilometres are filled in, so the check sees the values that will
    // be saved. Kilometres already typed, being other than 0, are left as they are above.
    DeliveryRuns::checkReturnKm(tDBG);
    DeliveryRuns::checkCourier(tDBG, tDBG.asString("GKODU"));
}

void TFSIPDAGITIM::afterSave() {
    refreshChecks();
}

} // namespace settlementui
