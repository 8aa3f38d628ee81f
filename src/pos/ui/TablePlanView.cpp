/*
 * Shows the tiles of a TablePlanModel as a grid of icons and turns presses on them into signals
 * that carry a row number. A left press on a table notes its row and starts the single-shot timer
 * m_hold; moving away or letting go stops it, while a timeout asks for the table's menu and sets
 * m_held, which mutes the click the release would bring. With dragging on, the press also sets
 * m_dragRow, and the release decides whether the table was dropped. apply feeds the model and
 * carries the selection over by table, as row numbers may shift.
 */
#include "TablePlanView.h"

#include "TableIcons.h"
#include "TablePlanModel.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QScroller>
#include <QTimer>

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
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) {
        // Qt emits clicked from within the base class's release handling, so m_held still tells
        // here whether the menu already opened for this press.
        if (!m_held)
            emit tableClicked(i.row());
    });
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    m_hold->setInterval(LongPressMs);
    connect(m_hold, &QTimer::timeout, this, [this] {
        if (m_pressRow < 0)
            return;
        m_held = true;
        emit tableMenuRequested(m_pressRow);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = indexAt(at);
        if (i.isValid())
            emit tableMenuRequested(i.row());
    });
    connect(this, &QListView::activated, this,
            [this](const QModelIndex& i) { emit tableActivated(i.row()); });
}

void TablePlanView::apply(const QList<pos::TableTile>& tiles, bool largeIcons) {
    // The width is compared too, so a change in what TableIcons::size returns is picked up even
    // while the flag stays the same. An icon side of 96 would give grid cells of 140.
    if (largeIcons != m_large || iconSize().width() != TableIcons::size(largeIcons)) {
        m_large = largeIcons;
        const int side = TableIcons::size(largeIcons);
        setIconSize(QSize(side, side));
        setGridSize(QSize(side + 44, side + 44));
    }
    // Read before setTiles, because afterwards the old row may hold another table or none.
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
    // setMovement(Free) turns dragging on by itself, so this has to come after it.
    setDragEnabled(false);
    // Has to run before the loop, which reads the automatic places from this layout.
    doItemsLayout();
    for (int i = 0; i < tiles.size() && i < count(); ++i) {
        const QModelIndex index = m_model->index(i);
        // A stored position of 0,0 counts as none: such a table stays where the layout put it and
        // is returned with that place.
        if (tiles[i].x != 0 || tiles[i].y != 0)
            setPositionForIndex(QPoint(tiles[i].x, tiles[i].y), index);
        else
            automatic << std::pair{tiles[i].table, rectForIndex(index).topLeft()};
    }
    return automatic;
}

void TablePlanView::setPlacementMode(bool on, bool dragging) {
    m_placement = on;
    m_dragging = on && dragging;
    m_dragRow = -1;
    viewport()->setCursor(on ? Qt::SizeAllCursor : Qt::ArrowCursor);
    // While tables are placed a finger drags them; otherwise it scrolls the plan.
    if (m_dragging)
        QScroller::ungrabGesture(viewport());
    else
        QScroller::grabGesture(viewport(), QScroller::TouchGesture);
}

void TablePlanView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    m_held = false;
    m_pressRow = -1;
    // Any other press ends a drag; a left press on a table starts one.
    m_dragRow = m_dragging && event->button() == Qt::LeftButton && at.isValid() ? at.row() : -1;
    if (event->button() == Qt::LeftButton && at.isValid()) {
        m_pressRow = at.row();
        m_pressAt = event->position().toPoint();
        m_hold->start();
    }
    QListView::mousePressEvent(event);
}

void TablePlanView::mouseMoveEvent(QMouseEvent* event) {
    // A finger that moves scrolls or drags; it does not ask for the menu.
    if (m_hold->isActive() && (event->position().toPoint() - m_pressAt).manhattanLength() > 12) {
        // The distance adds both axes: 7 across and 6 down make 13 and end the long press, 6 and 6
        // make 12 and do not. m_dragRow is left alone, so a drag goes on.
        m_hold->stop();
        m_pressRow = -1;
    }
    QListView::mouseMoveEvent(event);
}

void TablePlanView::mouseReleaseEvent(QMouseEvent* event) {
    m_hold->stop();
    m_pressRow = -1;
    const QPoint at = event->position().toPoint();
    const bool beside = !indexAt(at).isValid();
    const int dragged = m_dragRow;
    m_dragRow = -1;
    // The base call below emits clicked, whose handler reads m_held. The flag is therefore copied
    // here for the drag check and cleared after that call.
    const bool held = m_held;
    QListView::mouseReleaseEvent(event);
    m_held = false;
    if (dragged >= 0 && event->button() == Qt::LeftButton) {
        if (held)
            return; // the table's menu opened instead
        // The scroll offsets turn viewport into plan coordinates: let go at y 20 with the plan
        // scrolled down by 300, the table is dropped at y 320.
        if (beside)
            emit tableDropped(dragged, at + QPoint(horizontalOffset(), verticalOffset()));
        return;
    }
    if (beside && !m_placement)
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

// The model's tile() does not check its row, so the bounds are tested here; the -1 of currentRow
// gives an empty string.
QString TablePlanView::tableAt(int row) const {
    return row >= 0 && row < count() ? m_model->tile(row).table : QString();
}

QString TablePlanView::captionAt(int row) const {
    return row >= 0 && row < count() ? m_model->tile(row).caption : QString();
}

QRect TablePlanView::rectOf(int row) const {
    return visualRect(m_model->index(row));
}

// Unlike rectOf, this does not move with scrolling: a table at y 240 on a plan scrolled down by
// 100 has 240 here and 140 there.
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
