/*
 * Displays a search result in a read-only grid and answers questions about the chosen row. show()
 * keeps a copy of the full result, so chosen() can return fields that have no column on screen; it
 * relies on grid rows and result rows having the same order.
 */
#include "RoomSearchTable.h"

#include "TouchWidgets.h"

#include <QDate>
#include <QHeaderView>
#include <QScroller>

namespace settlementui {

RoomSearchTable::RoomSearchTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName("DBGrid1");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fwui::Finger);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
}

// This name hides QWidget::show(), so calling that one on a RoomSearchTable needs the base class
// named.
void RoomSearchTable::show(const settlement::RoomSearch::Result& result, const QStringList& columns,
                           const QStringList& captions) {
    m_result = result;
    clear();
    setColumnCount(int(columns.size()));
    setHorizontalHeaderLabels(captions);
    setRowCount(int(result.rows.size()));
    for (int r = 0; r < result.rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = result.rows[r].value(result.column(columns[c]));
            // Dates and timestamps are both shown as a day alone; the time is dropped on screen
            // only.
            const bool day = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            setItem(r, c, new QTableWidgetItem(day ? v.toDate().toString("dd.MM.yyyy") : v.toString()));
        }
    if (rowCount() > 0)
        selectRow(0);
}

QString RoomSearchTable::chosen(const QString& field) const {
    const int row = currentRow();
    // currentRow() is -1 when nothing is chosen.
    if (row < 0 || row >= m_result.rows.size())
        return {};
    return m_result.rows[row].value(m_result.column(field)).toString();
}

} // namespace settlementui
