#pragma once

#include "MainScreenOptions.h"
#include "ProductEntry.h"

#include <QWidget>

class QLineEdit;
class QTableWidget;

namespace fwui {
class NumericPad;
}

namespace posui {

// Page 1 "Menü" of the main screen: the quantity keypad and field, the product
// groups grid and the products grid, as touch cells.
class MenuPage : public QWidget {
    Q_OBJECT
public:
    explicit MenuPage(const pos::MainScreenOptions& options, QWidget* parent = nullptr);

    // The department's product groups after the two fixed entries; the menu of the chosen group.
    void fillGroups(const QString& department);
    void fillMenu();
    // The shown stock count of a product after a tap took `quantity` of it (no new query).
    void stockTaken(const QString& code, double quantity);
    void chooseGroup(const QString& group);
    void setFilters(bool summary, bool activeOnly);
    QString currentGroup() const { return m_group; }
    QLineEdit* quantity() const { return m_quantity; }
    QTableWidget* groups() const { return m_groups; }
    QTableWidget* products() const { return m_products; }
    // The product code shown in a cell of the products grid.
    QString productAt(int row, int column) const;

signals:
    void productTapped(const QString& code);

private:
    QString cellText(const pos::MenuProduct& product) const;

    pos::MainScreenOptions m_options;
    QList<pos::MenuProduct> m_shown;
    QLineEdit* m_quantity;
    QTableWidget* m_groups;
    QTableWidget* m_products;
    fwui::NumericPad* m_pad;
    QString m_department;
    QString m_group = "-98";
    bool m_summary = false;
    bool m_activeOnly = false;
};

} // namespace posui
