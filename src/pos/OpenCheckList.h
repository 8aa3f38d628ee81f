#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pos {

// The open-check list ("Açık Adisyon Listesi") without the screen: the checks of the current department
// (only those with a receipt, closed ones too, as the boxes say; every check the signed-in waiter opened
// when waiters see only their own tables), and the search by check number.
class OpenCheckList {
public:
    struct Row {
        int counter = 0;
        QString department;
        QString number;    // ADISYONNO
        QStringList cells; // as the columns list them
    };
    // The grid's columns (field names), in order.
    static const QStringList& columns();
    static QList<Row> read(bool receiptOnly, bool closedToo);
    // The first row whose check number begins with `prefix`, Turkish letters folded, of `department` when
    // one is given; -1 when none.
    static int find(const QList<Row>& rows, const QString& prefix, const QString& department = {});
};

} // namespace pos
