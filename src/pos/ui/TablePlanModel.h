#pragma once

#include "TablePlan.h"

#include <QAbstractListModel>

namespace posui {

// The tiles of the table plan as a list model. Setting the same tables again
// reports only the rows whose caption or picture changed; other tables start
// the list anew in one step.
class TablePlanModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Returns whether the tables (not only their captions and pictures) changed.
    bool setTiles(const QList<pos::TableTile>& tiles, bool largeIcons);
    const pos::TableTile& tile(int row) const { return m_tiles[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<pos::TableTile> m_tiles;
    bool m_large = true;
};

} // namespace posui
