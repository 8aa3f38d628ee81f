#pragma once

#include <QString>

namespace pos {

// The schema check the main screen runs before the table plan is first shown:
// the check, line and table-plan tables are repaired from their declared
// fields when they cannot be opened (after asking), the check archive always.
class PosSchemaCheck {
public:
    // `integrationMode` "1" (restaurant customers) also repairs the customer tables, without asking.
    static void run(const QString& integrationMode);
};

} // namespace pos
