#include "MenuPage.h"

#include "Money.h"
#include "NumericPad.h"
#include "TFSDM.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScroller>
#include <QTableWidget>
#include <QVBoxLayout>

namespace posui {

using namespace fw;

namespace {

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
    QScroller::grabGesture(grid->viewport(), QScroller::TouchGesture);
    grid->setStyleSheet("QScrollBar:vertical { width: 36px; }");
    return grid;
}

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
    m_groups->verticalHeader()->setDefaultSectionSize(
        std::max(48, (options.menuGroupHeight - 30) / std::max(1, options.groupRows)));
    boxLayout->addWidget(m_groups);
    box->setFixedHeight(std::max(120, options.menuGroupHeight));
    layout->addWidget(box);
    m_products = cellGrid(this, options.menuColumns, "DCMenu");
    m_products->verticalHeader()->setDefaultSectionSize(
        options.menuShowsStock || options.menuShowsPrice ? 72 : 56);
    QFont f = m_products->font();
    f.setPointSize(std::max(8, options.productFontSize));
    f.setBold(options.productBold);
    m_products->setFont(f);
    layout->addWidget(m_products, 1);

    // The keypad's rules for the quantity come with the product entry; until then it types.
    connect(m_pad, &NumericPad::pressed, m_pad, &NumericPad::typeInto);
    connect(m_groups, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (QTableWidgetItem* it = m_groups->item(row, column))
            fillMenu(it->data(Qt::UserRole).toString());
    });
    connect(m_products, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const QString code = productAt(row, column);
        if (!code.isEmpty())
            emit productTapped(code);
    });
}

void MenuPage::fillGroups(const QString& department) {
    Q_UNUSED(department);
    m_groups->clearContents();
    m_groups->setRowCount(0);
    int i = 0;
    put(m_groups, i++, " HIZLI LISTE", "-99");
    put(m_groups, i++, " HEPSI", "-98");
    auto q = FSDM->DB.exec("SELECT KODU, ADI FROM URUNGRUP ORDER BY KODU");
    while (q.next())
        put(m_groups, i++, q.value(1).toString(), q.value(0).toString());
}

void MenuPage::fillMenu(const QString& group) {
    m_group = group;
    m_products->clearContents();
    m_products->setRowCount(0);
    QString sql = "SELECT KODU, ADI, KALAN, FIYAT FROM URUN";
    QVariantList values;
    if (group == "-99") {
        sql += " WHERE HLISTE=1";
    } else if (group != "-98") {
        sql += " WHERE GRUP=?";
        values << group;
    }
    sql += " ORDER BY ADI";
    auto q = FSDM->DB.exec(sql, values);
    int i = 0;
    while (q.next()) {
        QString text = q.value(1).toString();
        if (m_options.menuShowsStock)
            text += "\n" + Money::format(q.value(2).toDouble(), 0);
        if (m_options.menuShowsPrice)
            text += "\n" + Money::format(q.value(3).toDouble());
        put(m_products, i++, text, q.value(0).toString());
    }
}

QString MenuPage::productAt(int row, int column) const {
    const QTableWidgetItem* it = m_products->item(row, column);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

} // namespace posui
