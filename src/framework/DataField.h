#pragma once

#include "FieldKind.h"

#include <QString>
#include <optional>

namespace fw {

class TDDSet;

// One field of a dataset: a stored column, a calculated field (filled by the
// dataset's OnCalcFields) or a lookup field (read from another dataset).
struct DataField {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;
    bool calculated = false;
    bool lookup = false;
    // The range a number must keep to (a rate between 0 and 100, an amount not below 0).
    std::optional<double> minimum;
    std::optional<double> maximum;
    // A date-time column that holds only a time of day (on 30.12.1899): shown and typed as "HH:mm".
    bool clockTime = false;

    // Lookup fields: the value of `lookupResultField` in `lookupDataSet` on the
    // row whose `lookupKeyField` equals this dataset's `keyField`.
    TDDSet* lookupDataSet = nullptr;
    QString keyField;
    QString lookupKeyField;
    QString lookupResultField;

    bool isData() const { return !calculated && !lookup; }
};

} // namespace fw
