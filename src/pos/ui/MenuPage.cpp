/*
 * The touch page for picking products: a quantity field with a keypad, a grid of groups and a grid
 * of products. A tap on a group goes through chooseGroup() to fillMenu(), which loads the products
 * for the stored group, filters and department; a tap on a product leaves the page as the signal
 * productTapped with its code. m_shown holds the products in the order of their cells, and
 * stockTaken() finds a cell by that index. fillGroups() stores the department, so it has to run
 * before products are loaded.
 */
#include "MenuPage.h"

#include "Guarded.h"
#include "Money.h"
#include "NumericPad.h"
#include "ProductEntry.h"
#include "TFSDM.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScroller>
#include <QTableWidget>
#include <QVBoxLayout>

namespace posui {

using namespace fwui; // the touch widgets

using namespace fw;

namespace {

// Both grids start from these settings; the constructor then replaces the row height of 56 with
// its own.
QTableWidget* cellGrid(QWidget* parent, int columns, const QString& name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(56);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(true);
    // Lets a finger drag the cells to scroll; the gesture has to be grabbed on the viewport, which
    // receives the touches.
    QScroller::grabGesture(grid->viewport(), QScroller::TouchGesture);
    grid->setStyleSheet("QScrollBar:vertical { width: 36px; }");
    return grid;
}

// Cells fill row by row: index 7 in 3 columns lands in row 2, column 1, and rows are added as
// needed. The column count divides, so it must be at least 1. The code travels in UserRole, which
// lets the tap handlers ignore the text. The grid owns the item.
void put(QTableWidget* grid, int index, const QString& text, const QString& code) {
    const int columns = grid->columnCount();
    if (grid->rowCount() <= index / columns)
        grid->setRowCount(index / columns + 1);
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, code);
    item->setTextAlignment(Qt::AlignCenter);
    grid->setItem(index / columns, index % columns, item);
}

} // namespace

MenuPage::MenuPage(const pos::MainScreenOptions& options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    setObjectName("MenuPage");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName("TAdet");
    m_quantity->setMinimumHeight(48);
    m_quantity->setMaximumWidth(140);
    QFont big = m_quantity->font();
    big.setPointSize(16);
    m_quantity->setFont(big);
    m_quantity->setPlaceholderText("Adet");
    top->addWidget(m_quantity);
    m_pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1,5", ",", "/", "-", "Sil"}, 8,
                           this);
    m_pad->setFallback(m_quantity);
    top->addWidget(m_pad, 1);
    layout->addLayout(top);
    auto* box = new QGroupBox("Ürün Grupları", this);
    box->setObjectName("GBUrun");
    auto* boxLayout = new QVBoxLayout(box);
    m_groups = cellGrid(box, options.groupColumns, "DBCUGrup");
    // The rows share the height left after 30 pixels, but none is under 48: height 210 gives 60
    // with 3 rows, and 48 instead of 36 with 5. The inner max keeps a row setting of 0 from
    // dividing by zero.
    m_groups->verticalHeader()->setDefaultSectionSize(
        std::max(48, (options.menuGroupHeight - 30) / std::max(1, options.groupRows)));
    boxLayout->addWidget(m_groups);
    box->setFixedHeight(std::max(120, options.menuGroupHeight));
    layout->addWidget(box);
    m_products = cellGrid(this, options.menuColumns, "DCMenu");
    // Stock and price add lines to the text in cellText(), so the rows are taller when either is
    // shown.
    m_products->verticalHeader()->setDefaultSectionSize(
        options.menuShowsStock || options.menuShowsPrice ? 72 : 56);
    QFont f = m_products->font();
    // A setting below 8, such as 0, gives 8 points.
    f.setPointSize(std::max(8, options.productFontSize));
    f.setBold(options.productBold);
    m_products->setFont(f);
    layout->addWidget(m_products, 1);

    // The keypad's "1,5" rule: one and a half stays until "Sil".
    connect(m_pad, &NumericPad::pressed, this, [this](const QString& key) {
        m_quantity->setText(pos::ProductEntry::keypad(m_quantity->text(), key));
    });
    // The last row may have cells without an item: 5 groups in 3 columns leave one. A tap there
    // does nothing.
    connect(m_groups, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (QTableWidgetItem* it = m_groups->item(row, column))
            chooseGroup(it->data(Qt::UserRole).toString());
    });
    connect(m_products, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const QString code = productAt(row, column);
        if (!code.isEmpty())
            emit productTapped(code);
    });
}

// The product grid and the chosen group stay as they are; the new department reaches the products
// with the next fillMenu().
void MenuPage::fillGroups(const QString& department) {
    m_department = department;
    m_groups->clearContents();
    // put() only ever adds rows, so the grid must go back to none or old empty rows would remain.
    m_groups->setRowCount(0);
    int i = 0;
    for (const pos::MenuGroup& g : pos::ProductEntry::groups(department, m_summary, m_activeOnly))
        put(m_groups, i++, g.name.trimmed(), g.code);
}

void MenuPage::chooseGroup(const QString& group) {
    fw::Guarded([&] {
        // Stored first, because fillMenu() reads the group from the member.
        m_group = group;
        fillMenu();
    });
}

// Reloads the products only. fillGroups() reads the same two flags, so the groups follow when it
// is called again.
void MenuPage::setFilters(bool summary, bool activeOnly) {
    m_summary = summary;
    m_activeOnly = activeOnly;
    fillMenu();
}

void MenuPage::fillMenu() {
    m_products->clearContents();
    m_products->setRowCount(0);
    // Emptied together with the grid, so that index i means the same product in both.
    m_shown.clear();
    int i = 0;
    for (const pos::MenuProduct& p :
         pos::ProductEntry::menu(m_group, m_summary, m_activeOnly, m_department)) {
        m_shown << p;
        put(m_products, i++, cellText(p), p.code);
    }
}

// Used for filling and for stock changes alike, so a cell keeps its layout when its stock changes.
QString MenuPage::cellText(const pos::MenuProduct& p) const {
    QString text = p.name;
    if (m_options.menuShowsStock)
        text += "\n" + Money::format(p.stock, 0);
    if (m_options.menuShowsPrice)
        text += "\n" + Money::format(p.price);
    return text;
}

// Lowers the stock in the page's own copy and redraws the cell, with no query; the next fillMenu()
// replaces the figure with the one it loads. The row and column come from the index just as in
// put(). A product shown twice is changed in both cells, and one not shown is skipped.
void MenuPage::stockTaken(const QString& code, double quantity) {
    const int columns = m_products->columnCount();
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown[i].code == code) {
            m_shown[i].stock -= quantity;
            if (QTableWidgetItem* it = m_products->item(i / columns, i % columns))
                it->setText(cellText(m_shown[i]));
        }
}

// A cell without an item gives an empty code, which the tap handler takes as no product.
QString MenuPage::productAt(int row, int column) const {
    const QTableWidgetItem* it = m_products->item(row, column);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

} // namespace posui
