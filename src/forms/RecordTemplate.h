#pragma once

#include <QStringList>

namespace forms {

// The record print of a standard form made when its template is missing: one line per field, its name
// padded to 20 characters, " : [", the name, "]". Password and card-code fields are left out: a print
// never shows them.
class RecordTemplate {
public:
    // `widths`, when given, widen each field's brackets to the characters its values take (a bracket
    // prints as many characters as it is wide).
    static QStringList lines(const QStringList& fields, const QList<int>& widths = {});
    // Writes Tsr/<N8>.Rpf unless it exists; true when it is there afterwards.
    static bool ensure(const QString& shortName, const QStringList& fields, const QList<int>& widths = {});
};

} // namespace forms
