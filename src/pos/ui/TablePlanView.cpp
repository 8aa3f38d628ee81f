#include "TablePlanView.h"

#include "TableIcons.h"
#include "TablePlanModel.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QScroller>

namespace posui {

TablePlanView::TablePlanView(QWidget* parent) : QListView(parent), m_model(new TablePlanModel(this)) {
    setObjectName("RMasa");
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWordWrap(true);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setToolTip("Yeni Sipariş İçin ÇİFT tıklayınız...");
    QFont f = font();
    f.setPointSize(13);
    f.setBold(true);
    setFont(f);
    // Fingers scroll by dragging; the bar is wide enough to hold as well.
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    verticalScrollBar()->setStyleSheet("QScrollBar:vertical { width: 36px; }");
    setIconSize(QSize(TableIcons::size(true), TableIcons::size(true)));
    setGridSize(QSize(140, 140));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) { emit tableClicked(i.row()); });
    connect(this, &QListView::activated, this,
            [this](const QModelIndex& i) { emit tableActivated(i.row()); });
}

void TablePlanView::apply(const QList<pos::TableTile>& tiles, bool largeIcons) {
    if (largeIcons != m_large || iconSize().width() != TableIcons::size(largeIcons)) {
        m_large = largeIcons;
        const int side = TableIcons::size(largeIcons);
        setIconSize(QSize(side, side));
        setGridSize(QSize(side + 44, side + 44));
    }
    const QString selected = tableAt(currentRow());
    if (m_model->setTiles(tiles, largeIcons) && !selected.isEmpty()) {
        const int row = rowOf(selected);
        if (row >= 0)
            setCurrentRow(row);
    }
}

QList<std::pair<QString, QPoint>> TablePlanView::placeByPosition(const QList<pos::TableTile>& tiles) {
    QList<std::pair<QString, QPoint>> automatic;
    // Free movement keeps the positions; dragging stays off until the placement mode.
    setMovement(QListView::Free);
    setDragEnabled(false);
    doItemsLayout();
    for (int i = 0; i < tiles.size() && i < count(); ++i) {
        const QModelIndex index = m_model->index(i);
        if (tiles[i].x != 0 || tiles[i].y != 0)
            setPositionForIndex(QPoint(tiles[i].x, tiles[i].y), index);
        else
            automatic << std::pair{tiles[i].table, rectForIndex(index).topLeft()};
    }
    return automatic;
}

void TablePlanView::mouseReleaseEvent(QMouseEvent* event) {
    const bool beside = !indexAt(event->position().toPoint()).isValid();
    QListView::mouseReleaseEvent(event);
    if (beside)
        emit clickedBeside();
}

int TablePlanView::count() const {
    return m_model->rowCount();
}

int TablePlanView::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TablePlanView::setCurrentRow(int row) {
    setCurrentIndex(m_model->index(row));
}

QString TablePlanView::tableAt(int row) const {
    return row >= 0 && row < count() ? m_model->tile(row).table : QString();
}

QString TablePlanView::captionAt(int row) const {
    return row >= 0 && row < count() ? m_model->tile(row).caption : QString();
}

QRect TablePlanView::rectOf(int row) const {
    return visualRect(m_model->index(row));
}

QPoint TablePlanView::placeOf(int row) const {
    return rectForIndex(m_model->index(row)).topLeft();
}

int TablePlanView::stateAt(int row) const {
    return row >= 0 && row < count() ? m_model->tile(row).icon : -1;
}

int TablePlanView::rowOf(const QString& table) const {
    for (int i = 0; i < count(); ++i)
        if (m_model->tile(i).table == table)
            return i;
    return -1;
}

} // namespace posui
