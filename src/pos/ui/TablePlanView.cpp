#include "TablePlanView.h"

#include "TableIcons.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QScroller>

namespace posui {

TablePlanView::TablePlanView(QWidget* parent) : QListWidget(parent) {
    setObjectName("RMasa");
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setWordWrap(true);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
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
}

void TablePlanView::apply(const QList<pos::TableTile>& tiles, bool largeIcons) {
    if (largeIcons != m_large || iconSize().width() != TableIcons::size(largeIcons)) {
        m_large = largeIcons;
        const int side = TableIcons::size(largeIcons);
        setIconSize(QSize(side, side));
        setGridSize(QSize(side + 44, side + 44));
    }
    bool same = count() == tiles.size();
    for (int i = 0; same && i < tiles.size(); ++i)
        same = item(i)->data(Qt::UserRole).toString() == tiles[i].table;
    const QString selected = currentItem() ? currentItem()->data(Qt::UserRole).toString() : QString();
    setUpdatesEnabled(false);
    if (!same) {
        clear();
        for (const pos::TableTile& t : tiles) {
            auto* it = new QListWidgetItem(this);
            it->setData(Qt::UserRole, t.table);
            it->setData(Qt::UserRole + 1, -1);
            it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
    for (int i = 0; i < tiles.size(); ++i) {
        QListWidgetItem* it = item(i);
        if (it->text() != tiles[i].caption)
            it->setText(tiles[i].caption);
        if (it->data(Qt::UserRole + 1).toInt() != tiles[i].icon * 2 + (largeIcons ? 1 : 0)) {
            it->setIcon(TableIcons::icon(tiles[i].icon, largeIcons));
            it->setData(Qt::UserRole + 1, tiles[i].icon * 2 + (largeIcons ? 1 : 0));
            it->setToolTip(TableIcons::stateName(tiles[i].icon));
        }
    }
    if (!same && !selected.isEmpty()) {
        const int row = rowOf(selected);
        if (row >= 0)
            setCurrentRow(row);
    }
    setUpdatesEnabled(true);
}

QList<std::pair<QString, QPoint>> TablePlanView::placeByPosition(const QList<pos::TableTile>& tiles) {
    QList<std::pair<QString, QPoint>> automatic;
    // Free movement keeps the positions; dragging stays off until the placement mode.
    setMovement(QListView::Free);
    setDragEnabled(false);
    doItemsLayout();
    for (int i = 0; i < tiles.size() && i < count(); ++i) {
        const QModelIndex index = model()->index(i, 0);
        if (tiles[i].x != 0 || tiles[i].y != 0)
            setPositionForIndex(QPoint(tiles[i].x, tiles[i].y), index);
        else
            automatic << std::pair{tiles[i].table, rectForIndex(index).topLeft()};
    }
    return automatic;
}

void TablePlanView::mouseReleaseEvent(QMouseEvent* event) {
    const bool beside = !indexAt(event->position().toPoint()).isValid();
    QListWidget::mouseReleaseEvent(event);
    if (beside)
        emit clickedBeside();
}

QString TablePlanView::tableAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

int TablePlanView::stateAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(Qt::UserRole + 1).toInt() / 2 : -1;
}

int TablePlanView::rowOf(const QString& table) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toString() == table)
            return i;
    return -1;
}

} // namespace posui
