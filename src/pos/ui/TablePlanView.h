#pragma once

#include "TablePlan.h"

#include <QListView>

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

signals:
    void tableClicked(int row);
    // A double tap, or Enter on the selected table.
    void tableActivated(int row);
    // A touch beside the tables.
    void clickedBeside();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TablePlanModel* m_model;
    bool m_large = true;
};

} // namespace posui
