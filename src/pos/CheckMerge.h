#pragma once

#include <QList>
#include <QString>

namespace pos {

class TFDM;

// Merging two tables' checks ("Masa Birleştir"): every line of the source
// check goes to the destination check, and the source check is closed with a
// note of where its lines went.
class CheckMerge {
public:
    // A row of the form's grids: an open check of any department.
    struct OpenCheck {
        int counter = 0;
        QString department, departmentName, table, number;
        double total = 0;
    };
    static QList<OpenCheck> openChecks();

    // Asks first; false when the person said no. The lines, both totals, the
    // closing of the source and its table's state change together or not at
    // all; every refusal throws ValidationError, any other failure DatabaseError.
    // Leaves `fdm` without an open check.
    static bool merge(TFDM& fdm, int source, int destination);
};

} // namespace pos
