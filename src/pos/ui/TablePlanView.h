#pragma once

#include "TablePlan.h"

#include <QListWidget>

namespace posui {

// The table plan ("RMasa"): one large icon per table with its caption. A
// rebuild keeps the items when the tables are the same and changes only the
// captions and pictures that differ, so that following other terminals every
// few seconds costs little and never loses the selection.
class TablePlanView : public QListWidget {
    Q_OBJECT
public:
    explicit TablePlanView(QWidget* parent = nullptr);

    void apply(const QList<pos::TableTile>& tiles, bool largeIcons);
    // Places tables at their stored positions; returns those laid out automatically, with where they went.
    QList<std::pair<QString, QPoint>> placeByPosition(const QList<pos::TableTile>& tiles);
    QString tableAt(int row) const;
    // Where a table sits on the plan, in plan coordinates.
    QPoint placeOf(int row) const { return rectForIndex(model()->index(row, 0)).topLeft(); }
    // The state whose picture the table shows.
    int stateAt(int row) const;
    int rowOf(const QString& table) const;

signals:
    // A touch beside the tables.
    void clickedBeside();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_large = true;
};

} // namespace posui
