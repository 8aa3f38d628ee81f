#pragma once

#include "TablePlan.h"

#include <QListView>

class QTimer;

class QTimer;

namespace posui {

class TablePlanModel;

// The table plan ("RMasa"): one large icon per table with its caption. A
// rebuild with the same tables changes only the captions and pictures that
// differ, so that following other terminals every few seconds costs little
// and never loses the selection.
class TablePlanView : public QListView {
    Q_OBJECT
public:
    explicit TablePlanView(QWidget* parent = nullptr);

    void apply(const QList<pos::TableTile>& tiles, bool largeIcons);
    // Places tables at their stored positions; returns those laid out automatically, with where they went.
    QList<std::pair<QString, QPoint>> placeByPosition(const QList<pos::TableTile>& tiles);

    int count() const;
    int currentRow() const; // -1: none
    void setCurrentRow(int row);
    QString tableAt(int row) const;
    QString captionAt(int row) const;
    // Where a table sits on the screen, in viewport coordinates.
    QRect rectOf(int row) const;
    // Where a table sits on the plan, in plan coordinates.
    QPoint placeOf(int row) const;
    // The state whose picture the table shows.
    int stateAt(int row) const;
    int rowOf(const QString& table) const;

    // Placement mode: a touch only selects; with `dragging`, a table pressed and
    // let go where no table is asks to be put there (tableDropped).
    void setPlacementMode(bool on, bool dragging);
    bool placementMode() const { return m_placement; }
    // How long a finger rests on a table before its menu opens.
    static constexpr int LongPressMs = 600;

signals:
    void tableClicked(int row);
    // A double tap, or Enter on the selected table.
    void tableActivated(int row);
    // A touch beside the tables.
    void clickedBeside();
    // A finger held on a table, or the right button: the table's menu.
    void tableMenuRequested(int row);
    // A table dragged in placement mode to `at` (plan coordinates), where no table is.
    void tableDropped(int row, const QPoint& at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TablePlanModel* m_model;
    bool m_large = true;
    bool m_placement = false;
    bool m_dragging = false;
    int m_dragRow = -1;
    int m_pressRow = -1; // a touch that may become a long press
    QPoint m_pressAt;
    bool m_held = false; // it did: its release is no click
    QTimer* m_hold;
};

} // namespace posui
