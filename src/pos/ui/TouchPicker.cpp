/*
 * Builds a dialog with a scrolling grid of checkable buttons and two closing buttons below it. The
 * button group allows one checked cell at a time and gives it the index of its entry as id, so
 * chosenCode can go from the checked id straight back to m_entries.
 */
#include "TouchPicker.h"

#include "TouchButtons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

namespace posui {

namespace {

constexpr int Columns = 5;
// With 12 entries the cells fill (12 + 4) / 5 = 3 rows, and rows 3 to 9 get the stretch; from 46
// entries on no row is left to stretch.
constexpr int RowsOnPage = 10;

// A checkable cell whose name wraps over several lines.
QPushButton* cell(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setMinimumSize(120, 56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A QPushButton does not wrap its own text, so a label inside it shows the name and lets the
    // mouse through to the button.
    auto* label = new QLabel(name, button);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f("Arial");
    f.setPixelSize(19);
    f.setBold(true);
    label->setFont(f);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    return button;
}

} // namespace

TouchPicker::TouchPicker(const QString& caption, const QList<Entry>& entries, QWidget* parent)
    : QDialog(parent), m_entries(entries), m_cells(new QButtonGroup(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
    auto* grid = new QWidget(area);
    auto* cells = new QGridLayout(grid);
    for (int i = 0; i < entries.size(); ++i) {
        QPushButton* b = cell(entries[i].name, grid);
        b->setObjectName("cell_" + entries[i].code);
        m_cells->addButton(b, i);
        // Filled row by row: entry 7 lands in row 1, column 2.
        cells->addWidget(b, i / Columns, i % Columns);
    }
    // A short list still fills a page of ten rows, so cells keep their size.
    for (int r = int(entries.size() + Columns - 1) / Columns; r < RowsOnPage; ++r)
        cells->setRowStretch(r, 1);
    area->setWidget(grid);
    layout->addWidget(area, 1);
    layout->addLayout(
        fwui::TouchButtons::row(this, {{"&Seç", [this] { accept(); }}, {"&Vazgeç", [this] { reject(); }}}));
    resize(800, 640);
}

// checkedId is -1 while no cell is checked. Cancelling does not uncheck a cell, so the dialog's
// result has to be looked at before this code is used.
QString TouchPicker::chosenCode() const {
    const int i = m_cells->checkedId();
    return i >= 0 && i < m_entries.size() ? m_entries[i].code : QString();
}

} // namespace posui
