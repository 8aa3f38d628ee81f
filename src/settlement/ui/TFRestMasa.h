#pragma once

#include "TDDSet.h"

#include <QDialog>

class QTableView;

namespace formsui {
class DataSetModel;
}

namespace settlementui {

// "Restoran - Masa Tanım": the restaurants by SIRA and, beside them, the chosen restaurant's tables by
// MASANO. Each list keeps its changes until its own "Kaydet" (one transaction) or "Vazgeç".
class TFRestMasa : public QDialog {
    Q_OBJECT
public:
    explicit TFRestMasa(QWidget* parent = nullptr);

    fw::TDDSet restaurants;
    fw::TDDSet tables;
    QTableView* restaurantGrid() const { return m_restaurantGrid; }
    QTableView* tableGrid() const { return m_tableGrid; }

    void addRestaurant();
    void deleteRestaurant();
    void addTable();
    void deleteTable();
    void saveRestaurants();
    void saveTables();
    void cancelRestaurants();
    void cancelTables();
    // The tables of the restaurant on the current row; unsaved table changes are saved or dropped first,
    // as the person answers.
    void showTables();

    // Closing asks about changes not saved; nothing typed is lost without being asked.
    void done(int result) override;

private:
    int currentRestaurant() const;
    void rereadRestaurants();
    void settleTables();

    QTableView* m_restaurantGrid;
    QTableView* m_tableGrid;
    formsui::DataSetModel* m_restaurantModel;
    formsui::DataSetModel* m_tableModel;
    int m_shown = 0;
};

} // namespace settlementui
