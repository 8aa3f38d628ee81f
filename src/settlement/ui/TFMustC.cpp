/*
 * Puts the customer cards and their movements on the standard form as a master and detail pair,
 * and hangs the account rules on the dataset events, so new records, edits, deletes and saves pass
 * through CustomerAccounts. The constructor sets the datasets, their hooks and the extra widgets;
 * the overrides then add steps around the base form's editing, saving and printing. Changes to
 * movements, card saves and card returns end by reading the day's cash desk again. User actions
 * run inside fw::Guarded, while the rules refuse by throwing.
 */
#include "TFMustC.h"

#include "BusinessDate.h"
#include "CustomerAccounts.h"
#include "Errors.h"
#include "FormPrint.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "OpenStdForm.h"
#include "RecordEditors.h"
#include "ReportDefinition.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFSDM.h"
#include "TFTAdisyonL.h"
#include "TMorvaneDB.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace settlementui {

using settlement::CustomerAccounts;

// The hooks are set on the datasets themselves and not on buttons, so they belong to the dataset's
// own insert, edit, post and delete. The lambdas that capture this rely on tMovements being a
// member, which lives as long as the form.
TFMustC::TFMustC(QWidget* parent) : formsui::TFStdAdo("FMustC", "Müşteri Cari", parent) {
    tDBG.eTableName = "MUSTERI";
    tDBG.eOrder = "UNVAN";
    tDBG.OnNewRecord = [](fw::TDDSet& card) { CustomerAccounts::newCard(card); };
    tDBG.BeforeDelete = [](fw::TDDSet& card) { CustomerAccounts::checkCardDelete(card.asInt("MUSTERIID")); };
    setDesignColumns({{"KODU", "Kısa Adı", 90},
                      {"UNVAN", "Adı / Ünvanı", 180},
                      {"KARTNO", "Kart No", 90},
                      {"TUR", "Kart Türü", 80},
                      {"BAS", "Başlangıç", 80},
                      {"BITIS", "Bitiş", 80},
                      {"HLIMITI", "Hesap Limiti", 80},
                      {"INDORAN", "İnd %", 50},
                      {"BAKIYE", "Bakiye", 80},
                      {"ODEME", "Ödeme", 80},
                      {"OSEKLI", "Ödeme Şekli", 80},
                      {"IPTAL", "Kart İade Oldu", 60},
                      {"TEL", "Tel", 90},
                      {"ADRES1", "Adres", 150}});
    tMovements.eTableName = "MUSTISL";
    tMovements.eOrder = "TARIH";
    // Ties the movements to the current card through MUSTERIID on both sides. Code that needs a
    // particular card's movements therefore has to move tDBG to that card first.
    tMovements.setMaster(&tDBG, "MUSTERIID", "MUSTERIID");
    tMovements.OnNewRecord = [this](fw::TDDSet& m) { CustomerAccounts::newMovement(m, tDBG); };
    // Edit and delete share one check; the flag is true for a delete.
    tMovements.BeforeEdit = [](fw::TDDSet& m) { CustomerAccounts::checkMovementChange(m, false); };
    tMovements.BeforeDelete = [](fw::TDDSet& m) { CustomerAccounts::checkMovementChange(m, true); };
    tMovements.BeforePost = [](fw::TDDSet& m) { CustomerAccounts::checkMovementDate(m); };
    // A card leaves the active ones only by its return; its key and balance are the program's.
    readOnlyFields = {"MUSTERIID", "IPTAL", "BAKIYE"};
    tMovements.AfterPost = [this](fw::TDDSet&) { refreshCashDesk(); };
    tMovements.AfterDelete = [this](fw::TDDSet&) { refreshCashDesk(); };
    setDetail(&tMovements, {{"TARIH", "Tarih", 80},
                            {"SAAT", "Saat", 50},
                            {"DEPT", "Departman", 80},
                            {"ACOUNTER", "Adisyon ID", 70},
                            {"ENO", "Evrak No", 70},
                            {"BORC", "Borç", 80},
                            {"ALACAK", "Alacak", 80},
                            {"OSEKLI", "Ödeme Şekli", 80},
                            {"YETKILI", "Yetkili", 80}});
    addCommands({{"F4 Kart İade", [this] { returnCard(); }}});

    // The day's cash desk under the list.
    DBGKasa = new QTableWidget(0, 2, this);
    DBGKasa->setObjectName("DBGKasa");
    DBGKasa->setHorizontalHeaderLabels({"Kasa", "Bakiye"});
    DBGKasa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGKasa->verticalHeader()->setVisible(false);
    DBGKasa->setMaximumHeight(120);
    connect(DBGKasa, &QTableWidget::cellDoubleClicked, this,
            [this] { fw::Guarded([this] { refreshCashDesk(); }); });
    // Pages of PC are used by position: 0 the list, 1 the record, 2 the detail. Reordering them
    // would put these widgets on the wrong page. A page whose layout is not a QVBoxLayout is
    // passed over by the cast.
    if (auto* list = qobject_cast<QVBoxLayout*>(PC->widget(0)->layout()))
        list->addWidget(DBGKasa);
    // The card number's warning on the record page, and the remaining credit on the detail page.
    LKartNo = new QLabel(this);
    LKartNo->setObjectName("LKartNo");
    LKartNo->setStyleSheet("color: red; font-weight: bold;");
    if (auto* record = qobject_cast<QVBoxLayout*>(PC->widget(1)->layout()))
        record->insertWidget(0, LKartNo);
    LKredi = new QLabel(this);
    LKredi->setObjectName("LKredi");
    auto* check = new QPushButton("Adisyon", this);
    check->setObjectName("BtnAdisyon");
    check->setToolTip("Hareketin adisyonu");
    connect(check, &QPushButton::clicked, this, [this] {
        fw::Guarded([this] {
            // With no current movement row is -1, and 0 is handed on as the check's number instead
            // of reading a row that does not exist.
            const int row = DBD->currentIndex().row();
            TFTAdisyonL::openCheck(row < 0 ? 0 : tMovements.valueAt(row, "ACOUNTER").toInt(), this);
        });
    });
    auto* top = new QHBoxLayout;
    top->addWidget(LKredi, 1);
    top->addWidget(check);
    if (auto* detail = qobject_cast<QVBoxLayout*>(PC->widget(2)->layout()))
        detail->insertLayout(0, top);
}

void TFMustC::open(Cards which, QWidget* parent) {
    // COALESCE makes a card with a null IPTAL count as 0, so it appears among the active cards and
    // not the returned ones. New passes -1 and true where the other cases pass 0 and false.
    switch (which) {
    case Cards::All:
        formsui::OpenStdForm<TFMustC>(0, false, {}, {}, parent);
        break;
    case Cards::New:
        formsui::OpenStdForm<TFMustC>(-1, true, {}, {}, parent);
        break;
    case Cards::Active:
        formsui::OpenStdForm<TFMustC>(0, false, "COALESCE(IPTAL,0)=0", {}, parent);
        break;
    case Cards::Returned:
        formsui::OpenStdForm<TFMustC>(0, false, "COALESCE(IPTAL,0)<>0", {}, parent);
        break;
    }
}

int TFMustC::choose(QWidget* parent) {
    QString key;
    // 99 is the result that means a card was chosen; with any other the key is ignored and the
    // caller gets 0.
    if (formsui::SelectFromForm([](QWidget* p) { return new TFMustC(p); }, "COALESCE(IPTAL,0)=0", {}, &key,
                                parent) != 99)
        return 0;
    return key.toInt();
}

// The command, the menu entry and the F4 key all end here, so the guards against an empty list and
// an unfinished edit stand here once for the three of them.
void TFMustC::returnCard() {
    if (tDBG.isEmpty() || editing())
        return;
    // The grid's current row and the dataset's position are brought together before the rule runs,
    // so the card returned is the one the user sees selected.
    const QModelIndex at = DBG->currentIndex();
    if (at.isValid())
        tDBG.moveTo(at.row());
    PC->setCurrentIndex(0);
    // False means nothing was returned, and the list and cash desk stay as they are.
    if (!CustomerAccounts::returnCard(tDBG))
        return;
    requery();
    refreshCashDesk();
}

void TFMustC::refreshCashDesk() {
    const auto totals = CustomerAccounts::cashDesk(fw::ProgramDate());
    DBGKasa->setRowCount(int(totals.size()));
    // setItem hands the item to the table, which deletes the one it replaces, so repeated
    // refreshes do not pile up items.
    for (int r = 0; r < totals.size(); ++r) {
        DBGKasa->setItem(r, 0, new QTableWidgetItem(totals[r].first));
        auto* amount = new QTableWidgetItem(fw::Money::format(totals[r].second));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGKasa->setItem(r, 1, amount);
    }
}

void TFMustC::repairTables() {
    for (const char* name : {"MUSTERI", "MUSTISL"})
        if (const fw::TableDef* table = fw::SchemaCatalog::instance().table(name))
            fw::SchemaSteps::ensureTable(fw::FSDM->DB, *table);
    fw::ShowInfo("Tablolar Düzenlendi");
}

void TFMustC::editRecord() {
    const QModelIndex at = DBG->currentIndex();
    // The balance is computed again before the base method runs, and just when a listed card can
    // really be opened: not on an empty list, during an edit or with EditRec disabled. The base
    // method is called in every case.
    if (!tDBG.isEmpty() && at.isValid() && !editing() && command("EditRec")->isEnabled()) {
        tDBG.moveTo(at.row());
        CustomerAccounts::refreshBalance(tDBG); // "Yenile" shows the balance as it is now
    }
    TFStdAdo::editRecord();
    LKartNo->setText(CustomerAccounts::cardNumberWarning(tDBG));
}

void TFMustC::printRecord() {
    if (tDBG.isEmpty() && !editing())
        throw fw::ValidationError(fw::Translate("Yazdırılacak Kayıt Yok ! "));
    if (!fw::AskYesNo("Kayıt Yazdırılacaktır. Emin misiniz ? "))
        return;
    const QModelIndex at = DBG->currentIndex();
    // During an edit the dataset stays where it is, since moving it would leave the record being
    // edited.
    if (!editing() && at.isValid())
        tDBG.moveTo(at.row());
    // The movements may be closed at this point. They are opened for the print if needed and
    // closed again afterwards, so the form is left in the state it was found in.
    const bool wasOpen = tMovements.active();
    if (!wasOpen)
        tMovements.open();
    // The card's movements are the print's rows, the card its detail.
    forms::FormPrint::record(tMovements, &tDBG, shortName(), shortName());
    if (!wasOpen)
        tMovements.close();
}

void TFMustC::beforeSave() {
    try {
        CustomerAccounts::save(tDBG); // the card's own refusals, and the money paid in with it
    } catch (const fw::DatabaseError& e) {
        throw fw::ValidationError("Kayıt yapılamadı : " + e.message);
    }
}

void TFMustC::afterSave() {
    refreshCashDesk();
    LKartNo->clear();
}

void TFMustC::editorsBuilt() {
    for (const QString& field : readOnlyFields)
        if (QWidget* editor = editors()->editor(field))
            editor->setEnabled(false);
    // editingFinished comes on Enter or when the box loses focus, so the rule runs on a completed
    // value and not on each keystroke. Fields without a line edit are skipped.
    for (const char* field : {"KODU", "TUR", "KARTNO"})
        if (auto* edit = qobject_cast<QLineEdit*>(editors()->editor(field)))
            connect(edit, &QLineEdit::editingFinished, this,
                    [this, name = QString(field)] { fw::Guarded([&] { fieldLeft(name); }); });
    refreshCashDesk();
}

void TFMustC::fieldLeft(const QString& field) {
    if (!editing())
        return;
    // The order is store, rule, load: the rule works on the dataset, not on the editors, and load
    // then shows what it changed.
    editors()->store(); // what was typed so far, so that reading the page back loses nothing
    if (field == "KODU")
        CustomerAccounts::codeChanged(tDBG);
    else if (field == "TUR")
        CustomerAccounts::kindChanged(tDBG);
    else
        LKartNo->setText(CustomerAccounts::cardNumberWarning(tDBG));
    editors()->load();
}

void TFMustC::refreshBalance() {
    // Credit is the sum of ALACAK less BORC over the loaded movements. One row with ALACAK 100 and
    // two with BORC 30 and 20 give 50; more debit than credit gives a negative figure, and no rows
    // give 0.
    double credit = 0;
    for (int r = 0; r < tMovements.recordCount(); ++r)
        credit += tMovements.valueAt(r, "ALACAK").toDouble() - tMovements.valueAt(r, "BORC").toDouble();
    LKredi->setText("Kalan Kredi : " + fw::Money::format(credit));
    DBakiye->clear();
}

void TFMustC::addMenuItems(QMenu* menu) {
    menu->addSeparator();
    menu->addAction(fw::Translate("F4 Kart İade"), this, [this] { fw::Guarded([this] { returnCard(); }); });
    // The card reports are report definitions of the installation.
    const QList<std::pair<QString, QString>> reports{
        {"Ayrıntılı Adisyon Listesi", "DVACAL.RPR"}, {"F5 Günlük Kasa Toplamı", "PGKASA102.Rpr"},
        {"F6 Günlük Kasa Defteri", "PGKASA103.Rpr"}, {"Tarih Aralıklı Kasa Defteri", "PGKASA101.Rpr"},
        {"F7 Aktif Kart Listesi", "PGKASA104.Rpr"},  {"F8 İptal Kart Listesi", "PGKASA105.Rpr"}};
    for (const auto& [caption, file] : reports) {
        QAction* a = menu->addAction(fw::Translate(caption), this,
                                     [file = file] { fw::Guarded([&] { output::ReportDefinition::run(file); }); });
        a->setToolTip(file);
    }
    menu->addAction(fw::Translate("Table Düzenle"), this,
                    [this] { fw::Guarded([this] { repairTables(); }); });
}

void TFMustC::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        fw::Guarded([this] { returnCard(); });
        return;
    }
    // These keys must name the same files as the menu captions that mention them; the two lists
    // are kept separately.
    const QMap<int, QString> reports{{Qt::Key_F5, "PGKASA102.Rpr"},
                                     {Qt::Key_F6, "PGKASA103.Rpr"},
                                     {Qt::Key_F7, "PGKASA104.Rpr"},
                                     {Qt::Key_F8, "PGKASA105.Rpr"}};
    if (reports.contains(event->key())) {
        fw::Guarded([&] { output::ReportDefinition::run(reports.value(event->key())); });
        return;
    }
    // Keys not handled above go to the standard form, which would otherwise lose its own
    // shortcuts.
    TFStdAdo::keyPressEvent(event);
}

} // namespace settlementui
