#pragma once

#include "RoomSearch.h"

#include <QTableWidget>

namespace settlementui {

// The result list of the room searches: the columns asked for, one row per person or staff account,
// the whole row kept for the choice.
class RoomSearchTable : public QTableWidget {
    Q_OBJECT
public:
    explicit RoomSearchTable(QWidget* parent = nullptr);
    void show(const settlement::RoomSearch::Result& result, const QStringList& columns,
              const QStringList& captions);
    // A field of the chosen row; empty when none is chosen.
    QString chosen(const QString& field) const;

private:
    settlement::RoomSearch::Result m_result;
};

} // namespace settlementui
