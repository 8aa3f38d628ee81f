/*
 * Edits two datasets side by side: the restaurants of RESTTANIM and the RESTMASA tables of the
 * restaurant on the current row, tied by SALONID. Both cache their updates, so adding and deleting
 * change the lists in memory until applyUpdates() writes them or cancelUpdates() drops them. A
 * change of row leads to showTables(), which settles pending table changes and reopens the tables
 * for the new id, and done() settles both lists before closing. m_shown is the id whose tables are
 * loaded, 0 for no restaurant or one not saved yet.
 */
#include "TFRestMasa.h"

#include "DataSetModel.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "RestaurantBooking.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TouchButtons.h"
#include "TouchWidgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace settlementui {

using formsui::DataSetModel;

TFRestMasa::TFRestMasa(QWidget* parent) : QDialog(parent) {
    setObjectName("FRestMasa");
    setWindowTitle("Restoran - Masa Tanım");
    resize(1100, 600);
    restaurants.eTableName = "RESTTANIM";
    restaurants.eOrder = "SIRA, RESTID";
    restaurants.eCachedUpdates = true;
    tables.eTableName = "RESTMASA";
    tables.eFilter = "SALONID=?";
    tables.eOrder = "MASANO";
    tables.eCachedUpdates = true;
    // A new table belongs to the restaurant being shown; without this value the row would not
    // match the SALONID filter when read again.
    tables.OnNewRecord = [this](fw::TDDSet& t) { t.setValue("SALONID", m_shown); };
    // The same check guards changing and deleting; the flag is true for a delete.
    tables.BeforePost = [](fw::TDDSet& t) { settlement::RestaurantBooking::checkTableChange(t, false); };
    tables.BeforeDelete = [](fw::TDDSet& t) { settlement::RestaurantBooking::checkTableChange(t, true); };

    auto* layout = new QHBoxLayout(this);
    auto* left = new QGroupBox("Restoranlar", this);
    auto* leftLayout = new QVBoxLayout(left);
    m_restaurantGrid = fwui::rowGrid("GridRestoran", 36, left);
    leftLayout->addWidget(m_restaurantGrid, 1);
    leftLayout->addLayout(fwui::TouchButtons::row(left, {{"Ekle", [this] { addRestaurant(); }},
                                                         {"Sil", [this] { deleteRestaurant(); }},
                                                         {"Kaydet", [this] { saveRestaurants(); }},
                                                         {"Vazgeç", [this] { cancelRestaurants(); }}}));
    layout->addWidget(left, 3);
    auto* right = new QGroupBox("Masalar", this);
    auto* rightLayout = new QVBoxLayout(right);
    m_tableGrid = fwui::rowGrid("GridMasa", 36, right);
    rightLayout->addWidget(m_tableGrid, 1);
    rightLayout->addLayout(fwui::TouchButtons::row(right, {{"Ekle", [this] { addTable(); }},
                                                           {"Sil", [this] { deleteTable(); }},
                                                           {"Kaydet", [this] { saveTables(); }},
                                                           {"Vazgeç", [this] { cancelTables(); }}}));
    layout->addWidget(right, 2);

    // A failure to open still leaves a complete dialog, which is why active() is tested before the
    // first row is selected.
    fw::Guarded([this] { restaurants.open(); });
    m_restaurantModel = new DataSetModel(&restaurants,
                                         {{"SIRA", "Sıra"},
                                          {"RESTADI", "Restoran Adı"},
                                          {"TKISI", "Kapasite (Kişi)"},
                                          {"TMASA", "Masa Sayısı"},
                                          {"AKTIF", "Aktif"},
                                          {"KAPALIGUN", "Kapalı Gün"},
                                          {"CCKKABUL", "Çocuk Kabul"}},
                                         this);
    m_restaurantGrid->setModel(m_restaurantModel);
    m_tableModel = new DataSetModel(
        &tables, {{"MASANO", "Masa No"}, {"KISIS", "Kişi"}, {"XPOS", "X"}, {"YPOS", "Y"}}, this);
    m_tableGrid->setModel(m_tableModel);
    // Connected after setModel(), because the view gets a new selection model there and a
    // connection to the earlier one would be lost.
    connect(m_restaurantGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fw::Guarded([this] { showTables(); }); });
    if (restaurants.active() && !restaurants.isEmpty())
        m_restaurantGrid->setCurrentIndex(m_restaurantModel->index(0, 0));
    // Needed when the list is empty and no row change fires: it opens the tables for id 0. When
    // the selection above has loaded them already, it returns at once.
    fw::Guarded([this] { showTables(); });
}

// Grid rows serve directly as dataset rows, so the model must keep the dataset's order. The value
// is read by row, without moving the dataset's cursor.
int TFRestMasa::currentRestaurant() const {
    const QModelIndex at = m_restaurantGrid->currentIndex();
    if (!at.isValid() || restaurants.isPendingInsert(at.row()))
        return 0; // a restaurant not saved yet has no tables
    return restaurants.valueAt(at.row(), "RESTID").toInt();
}

void TFRestMasa::settleTables() {
    if (!tables.active() || !tables.hasPendingUpdates())
        return;
    if (fw::AskYesNo("Masalardaki değişiklikler kaydedilsin mi?")) {
        // Checked before anything is written. If it throws, showTables() stops before changing
        // m_shown and done() keeps the dialog open, with the changes still pending.
        settlement::RestaurantBooking::checkTables(tables);
        tables.applyUpdates();
    } else
        tables.cancelUpdates();
}

void TFRestMasa::showTables() {
    const int id = currentRestaurant();
    // The active() test matters at the start, when m_shown and the id can both be 0 but nothing
    // has been opened.
    if (id == m_shown && tables.active())
        return;
    // Must come before m_shown changes and the dataset closes, as the pending rows belong to the
    // previous restaurant and closing would lose them.
    settleTables();
    m_shown = id;
    tables.close();
    tables.Params = {id};
    tables.open();
    m_tableModel->refresh();
}

void TFRestMasa::addRestaurant() {
    restaurants.append();
    restaurants.setValue("SIRA", restaurants.recordCount() + 1);
    restaurants.post(); // kept in the list until "Kaydet"
    m_restaurantModel->refresh();
    // The new record is the last one, and column 1 is RESTADI, so typing starts in the name.
    // Moving there also runs showTables() with id 0, which may first ask about pending table
    // changes.
    m_restaurantGrid->setCurrentIndex(m_restaurantModel->index(restaurants.recordCount() - 1, 1));
    m_restaurantGrid->edit(m_restaurantGrid->currentIndex());
}

void TFRestMasa::deleteRestaurant() {
    const QModelIndex at = m_restaurantGrid->currentIndex();
    // moveTo() puts the dataset's cursor on the grid's row, since asInt() and del() work on the
    // current record.
    if (!at.isValid() || !restaurants.moveTo(at.row()))
        return;
    const int id = restaurants.asInt("RESTID");
    // The query sees what the database holds, so tables deleted in the grid but not yet saved
    // still block the delete. A restaurant not saved yet has none and skips the query.
    if (!restaurants.isPendingInsert(at.row()) &&
        fw::FSDM->DB.exec("SELECT 1 FROM RESTMASA WHERE SALONID=?", {id}).next())
        throw fw::ValidationError("Önce restoranın masalarını siliniz.");
    if (!fw::AskYesNo("Emin misiniz ?"))
        return;
    restaurants.del();
    m_restaurantModel->refresh();
}

void TFRestMasa::addTable() {
    // With m_shown at 0 there is no restaurant id for OnNewRecord to give the new table.
    if (m_shown == 0)
        throw fw::ValidationError("Önce restoranı seçip kaydediniz.");
    tables.append();
    tables.post();
    m_tableModel->refresh();
    m_tableGrid->setCurrentIndex(m_tableModel->index(tables.recordCount() - 1, 0));
    m_tableGrid->edit(m_tableGrid->currentIndex());
}

void TFRestMasa::deleteTable() {
    const QModelIndex at = m_tableGrid->currentIndex();
    if (!at.isValid() || !tables.moveTo(at.row()))
        return;
    // No question is asked here, because the row can be brought back with cancelTables() until the
    // tables are saved.
    tables.del();
    m_tableModel->refresh();
}

void TFRestMasa::saveRestaurants() {
    restaurants.applyUpdates();
    // A restaurant just saved is no longer a pending insert, so showTables() gets its real id and
    // tables can be added to it.
    rereadRestaurants();
}

// The list read again on the row it was on (or the last), and that restaurant's tables beside it.
void TFRestMasa::rereadRestaurants() {
    // Read before refresh(), which may drop the current index.
    const int row = m_restaurantGrid->currentIndex().row();
    m_restaurantModel->refresh();
    // Row 4 with three restaurants left clamps to 2, the last one; with no current row, -1 clamps
    // to 0.
    if (restaurants.recordCount() > 0)
        m_restaurantGrid->setCurrentIndex(
            m_restaurantModel->index(std::clamp(row, 0, restaurants.recordCount() - 1), 1));
    // Called directly too, because an emptied list or an unchanged current row gives no signal.
    showTables();
}

void TFRestMasa::saveTables() {
    settlement::RestaurantBooking::checkTables(tables);
    tables.applyUpdates();
    m_tableModel->refresh();
}

void TFRestMasa::cancelRestaurants() {
    restaurants.cancelUpdates();
    rereadRestaurants();
}

void TFRestMasa::cancelTables() {
    tables.cancelUpdates();
    m_tableModel->refresh();
}

// Accepting, rejecting and closing the window all end here. The two lists are asked about
// separately, so one can be saved and the other dropped.
void TFRestMasa::done(int result) {
    const bool settled = fw::Guarded([this] {
        settleTables();
        if (restaurants.active() && restaurants.hasPendingUpdates()) {
            if (fw::AskYesNo("Restoranlardaki değişiklikler kaydedilsin mi?"))
                restaurants.applyUpdates();
            else
                restaurants.cancelUpdates();
        }
    });
    if (settled) // a refused save keeps the screen open with the changes
        QDialog::done(result);
}

} // namespace settlementui
