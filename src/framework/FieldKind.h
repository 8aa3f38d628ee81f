#pragma once

namespace fw {

// The declared kind of a column or dataset field. SQLite cannot tell kinds
// reliably, so they come from the schema catalogue or the dataset's declaration.
enum class FieldKind {
    String, // text of a given width
    Memo,   // long text
    Blob,   // binary
    SmallInt,
    Integer,
    BigInt,
    AutoInc, // integer key numbered by the database
    Float,
    Currency, // amounts; stored as floating point and rounded by the money type
    Boolean,  // SMALLINT 1 or 0; any non-zero value reads as true
    Date,
    Time,
    DateTime,
};

inline bool isNumericKind(FieldKind k) {
    return k == FieldKind::SmallInt || k == FieldKind::Integer || k == FieldKind::BigInt ||
           k == FieldKind::AutoInc || k == FieldKind::Float || k == FieldKind::Currency ||
           k == FieldKind::Boolean;
}
inline bool isIntegerKind(FieldKind k) {
    return k == FieldKind::SmallInt || k == FieldKind::Integer || k == FieldKind::BigInt ||
           k == FieldKind::AutoInc;
}
inline bool isDateKind(FieldKind k) {
    return k == FieldKind::Date || k == FieldKind::Time || k == FieldKind::DateTime;
}
inline bool isBlobKind(FieldKind k) {
    return k == FieldKind::Blob;
}

} // namespace fw
