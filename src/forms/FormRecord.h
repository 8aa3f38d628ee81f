#pragma once

#include <QVariant>

namespace fw {
class TDDSet;
struct DataField;
} // namespace fw

namespace forms {

// What the record commands of a standard form do to its dataset.
class FormRecord {
public:
    // Whether "Ç&oğalt" carries a field over: stored fields with a value, not a key named like an ID
    // ("ID", "…OTOID…", an auto number, the first field when its name holds "ID"), never a password or
    // a card code (the copy is a new person's record).
    static bool copies(const fw::DataField& field, int index, const QVariant& value);
    // "Ç&oğalt": a new record (in insert state, not posted) with the current record's values as above.
    static void cloneCurrent(fw::TDDSet& set);
};

} // namespace forms
