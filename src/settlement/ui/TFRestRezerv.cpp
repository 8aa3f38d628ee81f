/*
 * Shows one restaurant's bookings for one day, as a rack of table cards and as a sortable list,
 * and books, changes, removes and prints from there. The chosen restaurant, the calendar's date
 * and the open page drive it: a change of one of them runs refresh(), which reads the data again
 * through RestaurantBooking. What was read last stays in m_cards and m_listed, and a click is
 * resolved by its position in them, so the widgets and these two lists have to be filled together.
 * Booking and removing end in another refresh(), which also brings in what other terminals have
 * changed.
 */
#include "TFRestRezerv.h"

#include "BandedReports.h"
#include "Clock.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "Parameters.h"
#include "ReportDefinition.h"
#include "TDDSet.h"
#include "TFRestMasa.h"
#include "TFYeniRez.h"
#include "TouchButtons.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace settlementui {

using settlement::RestaurantBooking;

namespace {

// fillRack() places cards and cardAt() finds them again by this same width; the two must agree or
// a click would open another table's booking.
constexpr int RackColumns = 10;

// A column of listColumns() with no entry here shows its field name as the heading, since the
// constructor looks it up with the name itself as default.
const QHash<QString, QString>& listCaptions() {
    static const QHash<QString, QString> captions{
        {"SAAT", "Saat"},       {"MASA", "Masa"},       {"ADISOYADI", "Adı Soyadı"},
        {"KISI", "Yetişkin"},   {"CCK", "Çocuk"},       {"TOPLAM", "Toplam"},
        {"TEL", "Telefon"},     {"ACENTA", "Acenta"},   {"DURUM", "Durum"},
        {"NOTU", "Not"},        {"YETKILI", "Yetkili"}, {"ITARIHI", "Giriş Tarihi"},
        {"RESTADI", "Restoran"}};
    return captions;
}

} // namespace

TFRestRezerv::TFRestRezerv(QWidget* parent) : QDialog(parent) {
    setObjectName("FRestRezerv");
    setWindowTitle("Restoran Rezervasyon");
    resize(1200, 760);
    // The setting is a minimum, as fillRack() adds rows when the cards need more. Text that is no
    // number, and values below 1 such as "0", fall back to 6.
    bool number = false;
    m_rows = fw::ReadParam("Restoran", "Satır Sayısı", "6").toInt(&number);
    if (!number || m_rows < 1)
        m_rows = 6;

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* definitions = bar->addMenu(fw::Translate("Tanımlar"));
    definitions->setObjectName("TanimlarMenu");
    definitions
        ->addAction(fw::Translate("Restoran ve Masalar"), this,
                    [this] {
                        // The restaurants and tables may have changed in there, so both are read
                        // again. readRestaurants() keeps the list's signals quiet, which is why
                        // refresh() has to be called after it.
                        fw::Guarded([this] {
                            TFRestMasa(this).exec();
                            readRestaurants();
                            refresh();
                        });
                    })
        ->setObjectName("miRestMasa");
    QMenu* reports = bar->addMenu(fw::Translate("Raporlar"));
    reports->setObjectName("RaporlarMenu");
    // The definition is copied into a QString held by the action, because the loop's variables are
    // gone by the time the menu is used.
    for (const auto& [caption, definition] : {std::pair{"Restoran Rezervasyon Listesi", "RestRezList.RPR"},
                                              {"Günlük Restoran Toplamları", "GnlkRestTop.RPR"},
                                              {"Restoran Verimlilik Analizi", "RestVerAnalizi.RPR"}})
        reports->addAction(fw::Translate(QString::fromUtf8(caption)), this, [definition = QString(definition)] {
            fw::Guarded([&] { output::ReportDefinition::run(definition); });
        });
    layout->setMenuBar(bar);

    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName("Takvim");
    // Set before the calendar's signal is connected, so that it does not start refresh() while the
    // widgets it fills do not exist yet.
    m_calendar->setSelectedDate(fw::Clock::now().date());
    side->addWidget(m_calendar);
    m_restaurants = new QListWidget(this);
    m_restaurants->setObjectName("LBRestoran");
    side->addWidget(m_restaurants, 1);
    m_occupancy = new QLabel(this);
    m_occupancy->setObjectName("LblDoluluk");
    QFont big = m_occupancy->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_occupancy->setFont(big);
    side->addWidget(m_occupancy);
    m_menu = new QPlainTextEdit(this);
    m_menu->setObjectName("MemoMenu");
    m_menu->setPlaceholderText(fw::Translate("Menu"));
    side->addWidget(m_menu, 1);
    side->addLayout(fwui::TouchButtons::row(this, {{fw::Translate("Menuyu Kaydet"), [this] { saveMenu(); }},
                                                   {fw::Translate("Fiş"), [this] { printBooking(); }},
                                                   {fw::Translate("Liste"), [this] { printList(); }}}));
    body->addLayout(side, 1);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PC");
    m_rack = new QTableWidget(this);
    m_rack->setObjectName("Rack");
    m_rack->setColumnCount(RackColumns);
    m_rack->horizontalHeader()->hide();
    m_rack->verticalHeader()->hide();
    m_rack->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_rack->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_rack->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rack->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rack->setWordWrap(true);
    // With this policy Qt sends customContextMenuRequested, which cardMenu() answers.
    m_rack->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pages->addTab(m_rack, "Rezervasyon");
    m_list = new QTableWidget(this);
    m_list->setObjectName("Liste");
    // Columns stand in the order of listColumns(); fillList() and sortList() turn a column number
    // back into a field name by that order.
    m_list->setColumnCount(int(RestaurantBooking::listColumns().size()));
    QStringList titles;
    for (const QString& c : RestaurantBooking::listColumns())
        titles << listCaptions().value(c, c);
    m_list->setHorizontalHeaderLabels(titles);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_pages->addTab(m_list, fw::Translate("Liste"));
    body->addWidget(m_pages, 3);
    layout->addLayout(body);

    // Connected after the widgets are built, since refresh() touches the rack, the list, the menu
    // box and the label.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { fw::Guarded([this] { refresh(); }); });
    connect(m_restaurants, &QListWidget::currentRowChanged, this,
            [this] { fw::Guarded([this] { refresh(); }); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { fw::Guarded([this] { refresh(); }); });
    connect(m_rack, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { fw::Guarded([&] { book(row, column); }); });
    connect(m_rack, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { cardMenu(at); });
    // A click on a heading reads the rows again in the new order instead of sorting the widget's
    // items, so row n of the table remains m_listed[n], as printBooking() expects.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { fw::Guarded([&] { sortList(column); }); });

    // An older installation's tables are brought up to date once, without asking.
    fw::Guarded([] { RestaurantBooking::repairTables(); });
    // No signal comes from this call, so the first filling of the screen is the explicit refresh()
    // below.
    fw::Guarded([this] { readRestaurants(); });
    fw::Guarded([this] { refresh(); });
}

void TFRestRezerv::open(QWidget* parent) {
    TFRestRezerv screen(parent);
    screen.exec();
}

// Rebuilds the list and keeps the choice by restaurant id, since rows may have moved; when that
// restaurant is gone the first one is chosen. The id is taken before clear(), which would lose it.
// Signals are blocked so that clearing and choosing do not each start a refresh(); the caller runs
// it once afterwards.
void TFRestRezerv::readRestaurants() {
    const int was = restaurant();
    const QSignalBlocker quiet(m_restaurants);
    m_restaurants->clear();
    for (const auto& r : RestaurantBooking::restaurants()) {
        auto* item = new QListWidgetItem(r.name, m_restaurants);
        item->setData(Qt::UserRole, r.id);
        item->setSizeHint(QSize(0, 40));
        if (r.id == was)
            m_restaurants->setCurrentItem(item);
    }
    if (!m_restaurants->currentItem() && m_restaurants->count() > 0)
        m_restaurants->setCurrentRow(0);
}

// 0 means no restaurant is chosen; refresh() and saveMenu() test for it.
int TFRestRezerv::restaurant() const {
    const QListWidgetItem* item = m_restaurants->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QDate TFRestRezerv::day() const {
    return m_calendar->selectedDate();
}

// Empties the kept lists and the widgets before reading, so that an error halfway leaves no card
// or row of the previous day to click on. The menu box is replaced as well: text typed there lasts
// until the next refresh unless saveMenu() has stored it.
void TFRestRezerv::refresh() {
    m_cards.clear();
    m_listed.clear();
    m_rack->clearContents();
    m_list->setRowCount(0);
    m_menu->clear();
    m_occupancy->clear();
    const int r = restaurant();
    if (r == 0) {
        RestaurantBooking::rack(0, day()); // a new installation is told to define its tables
        return;
    }
    // The rack is read last because it can end in an error when no tables are defined; by then the
    // menu, the occupancy and the list are already on the screen.
    m_menu->setPlainText(RestaurantBooking::menu(r, day()));
    m_occupancy->setText(RestaurantBooking::occupancy(r, day()));
    fillList();
    m_cards = RestaurantBooking::rack(r, day()); // "Önce Masa Tanımlarını Yapınız" without tables
    fillRack();
}

void TFRestRezerv::fillRack() {
    m_rack->clearContents();
    // The division rounds up: 73 cards give (73 + 9) / 10 = 8 rows, more than a setting of 6,
    // while 25 cards give 3 and the 6 rows stay, the cells after the last card being empty.
    m_rack->setRowCount(std::max<int>(m_rows, int((m_cards.size() + RackColumns - 1) / RackColumns)));
    for (int i = 0; i < m_cards.size(); ++i) {
        const auto& c = m_cards[i];
        auto* item = new QTableWidgetItem(c.table + " (" + QString::number(c.seats) + ")\n" + c.text());
        item->setTextAlignment(Qt::AlignCenter);
        // A card's booking is the booking's id and 0 when the table is free: red for booked, green
        // for free.
        item->setBackground(c.booking ? QColor(255, 190, 190) : QColor(200, 240, 200));
        // Card 23 goes to row 2, column 3; cardAt() does the reverse.
        m_rack->setItem(i / RackColumns, i % RackColumns, item);
    }
}

// Replaces m_listed and the table's rows in one go, in the order held by m_order, and moves the
// heading's arrow to match.
void TFRestRezerv::fillList() {
    m_listed = RestaurantBooking::list(restaurant(), day(), m_order);
    const QStringList& columns = RestaurantBooking::listColumns();
    m_list->setRowCount(int(m_listed.size()));
    for (int row = 0; row < m_listed.size(); ++row)
        for (int col = 0; col < columns.size(); ++col) {
            const QVariant v = m_listed[row].value(columns[col]);
            QString text = v.toString();
            if (columns[col] == "SAAT")
                text = v.toDateTime().toString("HH:mm");
            else if (columns[col] == "ITARIHI")
                text = v.toDateTime().toString("dd.MM.yyyy HH:mm");
            m_list->setItem(row, col, new QTableWidgetItem(text));
        }
    // indexOf gives -1 when the order's column is not among those shown, and then no arrow
    // appears.
    const int sorted = int(columns.indexOf(m_order.column));
    m_list->horizontalHeader()->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        m_list->horizontalHeader()->setSortIndicator(sorted, m_order.descending ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder);
}

// Opens its own dataset with the restaurant, day and order on the screen, so the paper follows the
// list's sorting but holds the bookings as they are now.
void TFRestRezerv::printList() {
    fw::TDDSet rows;
    RestaurantBooking::openList(rows, restaurant(), day(), m_order);
    output::BandedReports::run(true, "RestRezList.FR3", {&rows}, false, {});
}

// Reads just the list again, since the rack does not depend on this order.
void TFRestRezerv::sortList(int column) {
    m_order.click(RestaurantBooking::listColumns().value(column));
    fillList();
}

// Gives null for an empty cell after the last card and for the -1 that Qt reports when no cell is
// current. The column has its own upper check because column 12 of row 0 would otherwise lead to
// card 12, which belongs to row 1. The pointer leads into m_cards and is valid until the next
// refresh().
const RestaurantBooking::Card* TFRestRezerv::cardAt(int row, int column) const {
    const int i = row * RackColumns + column;
    return row >= 0 && column >= 0 && column < RackColumns && i < m_cards.size() ? &m_cards[i] : nullptr;
}

// A free card starts a new record and a booked one opens its record in edit; either way the menu
// text is checked before the table is opened, and TFYeniRez works on the dataset prepared here.
void TFRestRezerv::book(int row, int column) {
    const RestaurantBooking::Card* card = cardAt(row, column);
    if (!card)
        return;
    const int r = restaurant();
    fw::TDDSet booking;
    booking.eTableName = "RESTREZERV";
    if (card->booking == 0) {
        RestaurantBooking::checkNew(r, day(), m_menu->toPlainText());
        // This condition matches no record: the dataset opens with its fields but without rows,
        // ready for append().
        booking.eFilter = "1=0";
        booking.open();
        booking.append();
        RestaurantBooking::fillNew(booking, r, day(), card->table);
    } else {
        RestaurantBooking::checkMenu(m_menu->toPlainText());
        booking.eFilter = "RESTREZID=?";
        booking.Params = {card->booking};
        booking.open();
        // The card may be older than the database, so the booking's id can lead to nothing.
        if (booking.isEmpty())
            throw fw::ValidationError("Rezervasyon bulunamadı; başka bir terminalde silinmiş olabilir.");
        booking.edit();
    }
    TFYeniRez::run(booking, this);
    // Replaces m_cards, so card must not be used after this.
    refresh();
}

// Does nothing on a free or empty cell. The booking's id is used before refresh() replaces the
// cards.
void TFRestRezerv::removeBooking(int row, int column) {
    const RestaurantBooking::Card* card = cardAt(row, column);
    if (!card || card->booking == 0)
        return;
    if (!fw::AskYesNo("Emin misiniz ?"))
        return;
    RestaurantBooking::remove(card->booking);
    refresh();
}

// The position is in the viewport's coordinates, which indexAt() expects and which the viewport
// must turn into screen coordinates for the menu.
void TFRestRezerv::cardMenu(const QPoint& at) {
    const QModelIndex index = m_rack->indexAt(at);
    if (!index.isValid())
        return;
    const int row = index.row(), column = index.column();
    QMenu menu(this);
    menu.setObjectName("PopupMenu1");
    // New and change both go to book(), which decides by the card itself, so choosing "new" on a
    // booked table opens its existing booking.
    auto run = [this, row, column](bool remove) {
        fw::Guarded([&] { remove ? removeBooking(row, column) : book(row, column); });
    };
    menu.addAction("Yeni Rezervasyon", this, [run] { run(false); });
    menu.addAction("Rezervasyonu Değiştir", this, [run] { run(false); });
    menu.addAction("Rezervasyonu Sil", this, [run] { run(true); });
    menu.exec(m_rack->viewport()->mapToGlobal(at));
}

void TFRestRezerv::saveMenu() {
    if (restaurant() == 0)
        return;
    RestaurantBooking::saveMenu(restaurant(), day(), m_menu->toPlainText());
    fw::ShowInfo("Menu kaydedildi.");
}

// Takes the booking from the page in front: the current card on the rack, otherwise the current
// row of the list. A free card has booking 0 and ends in the same message as no choice at all.
void TFRestRezerv::printBooking() {
    int booking = 0;
    if (m_pages->currentIndex() == 0) {
        if (const auto* card = cardAt(m_rack->currentRow(), m_rack->currentColumn()))
            booking = card->booking;
    } else if (m_list->currentRow() >= 0 && m_list->currentRow() < m_listed.size()) {
        booking = m_listed[m_list->currentRow()].value("RESTREZID").toInt();
    }
    if (booking == 0)
        throw fw::ValidationError("Yazdırılacak rezervasyonu seçiniz.");
    RestaurantBooking::print(booking);
}

} // namespace settlementui
