/*
 * Shows customer cards with the account movements of the card in focus and the balance they add up
 * to. Two datasets drive it: the movements are linked to the cards as a detail, and each grid
 * shows its dataset through a model whose row numbers are used as record numbers. Choosing a row
 * moves the card dataset, after which the movement grid and the balance are brought up to date.
 * The constructor only wires this up; open() loads the cards. Payments are added and movements
 * deleted here, and a statement is printed for the chosen card.
 */
#include "CustomerAccountPage.h"

#include "BandedReports.h"
#include "BusinessDate.h"
#include "CustomerAccounts.h"
#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Money.h"
#include "TouchWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace settlementui {

using formsui::DataSetModel;
using settlement::CustomerAccounts;

CustomerAccountPage::CustomerAccountPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TSCari");
    tCards.eTableName = "MUSTERI";
    tCards.eOrder = "KODU";
    tCards.OnNewRecord = [](fw::TDDSet& card) { card.setComputed("TUR", "SATIS"); };
    // refreshDebt() writes to LBorc, which is created further down, so tCards must not be opened
    // before the constructor has built the label.
    tCards.AfterScroll = [this](fw::TDDSet&) { refreshDebt(); };
    tMovements.eTableName = "MUSTISL";
    tMovements.eOrder = "TARIH";
    // Both sides join on MUSTERIID, so the loaded movements are those of the current card;
    // refreshDebt() relies on this and sums them without a filter of its own.
    tMovements.setMaster(&tCards, "MUSTERIID", "MUSTERIID");
    // A new movement is dated with the program date, which can differ from the calendar, and takes
    // KODU from the card that is current at that moment. The right card must therefore be current
    // before append().
    tMovements.OnNewRecord = [this](fw::TDDSet& m) {
        m.setComputed("TARIH", fw::ProgramDate());
        m.setComputed("KODU", tCards.asString("KODU"));
    };
    // Changing and deleting pass the same check before the record is touched. Adding has no such
    // hook here.
    tMovements.BeforeEdit = [](fw::TDDSet& m) { CustomerAccounts::checkDebitChange(m); };
    tMovements.BeforeDelete = [](fw::TDDSet& m) { CustomerAccounts::checkDebitChange(m); };
    tMovements.AfterPost = [this](fw::TDDSet&) { refreshDebt(); };
    tMovements.AfterDelete = [this](fw::TDDSet&) { refreshDebt(); };

    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EKodu = fwui::touchEdit("EKodu", 25, this);
    EKodu->setPlaceholderText("Kodu");
    EAdi = fwui::touchEdit("EAdi", 50, this);
    EAdi->setPlaceholderText("Adı Soyadı");
    search->addWidget(EKodu, 1);
    search->addWidget(EAdi, 2);
    layout->addLayout(search);
    // The handlers run inside fw::Guarded because the page's methods throw ValidationError, and Qt
    // does not support exceptions leaving a slot.
    connect(EKodu, &QLineEdit::returnPressed, this,
            [this] { fw::Guarded([this] { find(EKodu->text(), true); }); });
    connect(EAdi, &QLineEdit::returnPressed, this,
            [this] { fw::Guarded([this] { find(EAdi->text(), false); }); });

    DBGCari = fwui::rowGrid("DBGCari", 32, this);
    m_cards = new DataSetModel(&tCards,
                               {{"KODU", "Kodu"},
                                {"UNVAN", "Adı Soyadı"},
                                {"TUR", "Tur"},
                                {"HLIMITI", "H. Limiti"},
                                {"INDORAN", "İnd %"},
                                {"TEL", "Tel"},
                                {"NOTE", "Not"},
                                {"ADRES1", "Adres I"},
                                {"ADRES2", "Adres II"}},
                               this);
    DBGCari->setModel(m_cards);
    layout->addWidget(DBGCari, 3);
    auto* cardButtons = new QHBoxLayout;
    auto* addCardButton = fwui::touchButton("BtnYeniKart", "Yeni Kart", this);
    connect(addCardButton, &QPushButton::clicked, this, [this] { fw::Guarded([this] { addCard(); }); });
    cardButtons->addWidget(addCardButton);
    auto* statement = fwui::touchButton("BtnEkstre", "Ekstre Yazdır", this);
    statement->setToolTip("RestMustEks.FR3");
    connect(statement, &QPushButton::clicked, this, [this] { fw::Guarded([this] { printStatement(); }); });
    cardButtons->addWidget(statement);
    cardButtons->addStretch(1);
    LBorc = new QLabel(this);
    LBorc->setObjectName("LBorc");
    QFont bold = LBorc->font();
    bold.setPointSize(13);
    bold.setBold(true);
    LBorc->setFont(bold);
    cardButtons->addWidget(LBorc);
    layout->addLayout(cardButtons);

    DBGHareket = fwui::rowGrid("DBGHareket", 32, this);
    m_movements = new DataSetModel(&tMovements,
                                   {{"TARIH", "Tarih"},
                                    {"DEPT", "Departman"},
                                    {"ACOUNTER", "Adisyon ID", true},
                                    {"ENO", "Evrak No"},
                                    {"BORC", "Borcu"},
                                    {"ALACAK", "Ödemesi"}},
                                   this);
    DBGHareket->setModel(m_movements);
    layout->addWidget(DBGHareket, 2);
    auto* moveButtons = new QHBoxLayout;
    auto* addMove = fwui::touchButton("BtnHareketEkle", "Hareket Ekle", this);
    auto* deleteMove = fwui::touchButton("BtnHareketSil", "Hareket Sil", this);
    connect(addMove, &QPushButton::clicked, this, [this] { fw::Guarded([this] { addMovement(); }); });
    connect(deleteMove, &QPushButton::clicked, this, [this] { fw::Guarded([this] { deleteMovement(); }); });
    moveButtons->addWidget(addMove);
    moveButtons->addWidget(deleteMove);
    moveButtons->addStretch(1);
    layout->addLayout(moveButtons);
    // Connected after setModel(), since the view gets its selection model only with a model and a
    // later setModel() would replace it.
    connect(DBGCari->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fw::Guarded([this] { cardChanged(); }); });
}

// Closing first makes the cards load again, so changes made elsewhere show up. The balance comes
// last, as it is summed from the loaded movements.
void CustomerAccountPage::open() {
    tCards.close();
    tCards.open();
    m_cards->refresh();
    m_movements->refresh();
    refreshDebt();
}

void CustomerAccountPage::cardChanged() {
    const QModelIndex at = DBGCari->currentIndex();
    // The row is compared first so that a dataset already on this record, as after addCard(), is
    // not moved again.
    if (at.isValid() && at.row() != tCards.recNo())
        tCards.moveTo(at.row()); // the movements follow, the debt is shown again
    m_movements->refresh();
    refreshDebt();
}

// Selects the first card whose code or name begins with the text; without a match the selection
// stays. Empty text matches the first card. Changing the current row leads on to cardChanged().
void CustomerAccountPage::find(const QString& text, bool byCode) {
    // Turkish upper case pairs i with İ and ı with I, so "ali" becomes "ALİ" and finds "Ali Veli";
    // plain upper-casing would give "ALI" and miss "ALİ".
    const QString wanted = QLocale(QLocale::Turkish).toUpper(text.trimmed());
    const QString field = byCode ? "KODU" : "UNVAN";
    for (int r = 0; r < tCards.recordCount(); ++r)
        if (QLocale(QLocale::Turkish).toUpper(tCards.valueAt(r, field).toString()).startsWith(wanted)) {
            DBGCari->selectRow(r);
            DBGCari->setCurrentIndex(m_cards->index(r, 0));
            return;
        }
}

void CustomerAccountPage::addCard() {
    QString code;
    if (!fw::InputQuery("Yeni Kart", "Kodu", code) || code.trimmed().isEmpty())
        return;
    if (!tCards.active())
        tCards.open();
    if (!tCards.append())
        throw fw::ValidationError("Kart eklenemedi.");
    tCards.setValue("KODU", code.trimmed());
    // The code stands in as the name, so the new card has a non-empty UNVAN from the start.
    tCards.setValue("UNVAN", code.trimmed());
    tCards.setValue("IPTAL", 0);
    tCards.post();
    m_cards->refresh();
    DBGCari->selectRow(tCards.recNo());
    // Called directly as well, because selecting a row that is already current sends no signal.
    cardChanged();
}

// Records a payment only: ALACAK is set here, BORC is not, and date and code come from
// OnNewRecord. Cancelling ends quietly, while an unreadable or zero amount throws before any
// record is appended.
void CustomerAccountPage::addMovement() {
    if (tCards.isEmpty())
        return;
    // The amount first: a movement of nothing is never written.
    QString typed;
    if (!fw::InputQuery("Hareket Ekle", "Ödemesi", typed))
        return;
    bool ok = false;
    const double paid = fw::Money::parse(typed, &ok);
    if (!ok || fw::Money::isZero(paid))
        throw fw::ValidationError("Geçerli bir tutar giriniz.");
    if (!tMovements.active())
        tMovements.open();
    if (!tMovements.append())
        throw fw::ValidationError("Hareket eklenemedi.");
    tMovements.setValue("ALACAK", paid);
    tMovements.post();
    m_movements->refresh();
    DBGHareket->selectRow(tMovements.recNo());
}

void CustomerAccountPage::deleteMovement() {
    const QModelIndex at = DBGHareket->currentIndex();
    // The dataset is put on the selected row before the question, because del() acts on the
    // current record.
    if (!at.isValid() || !tMovements.moveTo(at.row()))
        return;
    if (!fw::AskYesNo("Kayıt Silinecektir. Emin misiniz ?"))
        return;
    tMovements.del();
    m_movements->refresh();
}

void CustomerAccountPage::printStatement() {
    const QModelIndex at = DBGCari->currentIndex();
    if (tCards.isEmpty() || !at.isValid() || !tCards.moveTo(at.row()))
        throw fw::ValidationError("Önce bir cari kart seçiniz.");
    // The chosen card alone is the statement's master, its movements the detail.
    fw::TDDSet card;
    card.eTableName = "MUSTERI";
    card.eFilter = "MUSTERIID=?";
    // Fills the "?" of eFilter, so the set holds this customer's card and not the whole list.
    card.Params = {tCards.value("MUSTERIID")};
    card.open();
    if (!tMovements.active())
        tMovements.open();
    output::BandedReports::run(true, "RestMustEks.FR3", {&card, &tMovements}, false, {});
}

// Balance is the sum of BORC minus ALACAK over the loaded movements: debits of 100 and 50 with a
// payment of 30 give 120. It is negative when more was paid than charged, and 0 while no movements
// are loaded.
void CustomerAccountPage::refreshDebt() {
    double debt = 0;
    if (tMovements.active())
        for (int r = 0; r < tMovements.recordCount(); ++r)
            debt += tMovements.valueAt(r, "BORC").toDouble() - tMovements.valueAt(r, "ALACAK").toDouble();
    LBorc->setText("Borç Bakiye : " + fw::Money::format(debt));
}

} // namespace settlementui
