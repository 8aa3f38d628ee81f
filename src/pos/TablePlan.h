#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pos {

// One table of the plan as the screen shows it.
struct TableTile {
    QString table;   // MASANO
    QString caption; // "5:(4)" free, "5:(3 17)" with an open check of 3 covers and number 17
    int icon = 0;    // TableState
    int x = 0, y = 0;
    bool hasCheck = false;
};

// The table plan of a department: its tables in table-number order with the
// open check (if any) of each, in one statement.
class TablePlan {
public:
    // `ownWaiter`: the caption names the check's waiter instead of its number.
    static QList<TableTile> read(const QString& department, bool ownWaiter);
    // The table numbers of a department, in plan order.
    static QStringList tablesOf(const QString& department);
    // The statement and its values, for the benchmark's floor.
    static QString statement(bool ownWaiter);
    // Whether table `a` comes before `b` on the plan (2 before 10, B2 before B10).
    static bool tableOrder(const QString& a, const QString& b);
    // The table number of a caption: the text before ":".
    static QString tableOf(const QString& caption) { return caption.section(':', 0, 0); }
};

} // namespace pos
