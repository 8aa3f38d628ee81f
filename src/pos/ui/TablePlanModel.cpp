/*
 * Serves the table tiles to a view as a flat list. setTiles() compares the new tiles with the old
 * ones and either resets the model, returning true, or updates the rows in place and returns
 * false. data() takes picture and tooltip from TableIcons.
 */
#include "TablePlanModel.h"

#include "TableIcons.h"

namespace posui {

bool TablePlanModel::setTiles(const QList<pos::TableTile>& tiles, bool largeIcons) {
    bool same = tiles.size() == m_tiles.size() && largeIcons == m_large;
    for (int i = 0; same && i < tiles.size(); ++i)
        same = tiles[i].table == m_tiles[i].table;
    // A reset costs views their selection, so it is kept for other tables, another order or
    // another icon size.
    if (!same) {
        beginResetModel();
        m_tiles = tiles;
        m_large = largeIcons;
        endResetModel();
        return true;
    }
    // One signal spans all changes: new captions in rows 1 and 3 report 1 to 3, with row 2
    // included though unchanged.
    int first = -1, last = -1;
    for (int i = 0; i < tiles.size(); ++i) {
        if (tiles[i].caption == m_tiles[i].caption && tiles[i].icon == m_tiles[i].icon) {
            m_tiles[i] = tiles[i]; // a new position is no change of the picture
            continue;
        }
        m_tiles[i] = tiles[i];
        if (first < 0)
            first = i;
        last = i;
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last));
    return false;
}

int TablePlanModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant TablePlanModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_tiles.size())
        return {};
    const pos::TableTile& t = m_tiles[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return t.caption;
    case Qt::DecorationRole:
        return TableIcons::icon(t.icon, m_large);
    case Qt::ToolTipRole:
        return TableIcons::stateName(t.icon);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::UserRole:
        return t.table;
    default:
        return {};
    }
}

} // namespace posui
