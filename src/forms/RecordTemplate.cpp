/*
 * Turns a field list into the lines of a default print template, which ensure hands on to be
 * written.
 */
#include "RecordTemplate.h"

#include "DefaultListTemplate.h"
#include "TDDSet.h"

#include <algorithm>

namespace forms {

QStringList RecordTemplate::lines(const QStringList& fields, const QList<int>& widths) {
    QStringList out;
    for (int i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (fw::TDDSet::isSecretField(field) || field.contains("KARTKOD", Qt::CaseInsensitive))
            continue;
        // The brackets count towards the width: "ADI" with width 30 gets 28 characters inside.
        // Without a width, value(i) is 0 and the name's own 3 win.
        const int inner = std::max(int(field.size()), widths.value(i) - 2);
        out << field.leftJustified(20) + " : [" + field.leftJustified(inner) + "]";
    }
    return out;
}

bool RecordTemplate::ensure(const QString& shortName, const QStringList& fields, const QList<int>& widths) {
    return output::DefaultListTemplate::writeNew(shortName + ".Rpf", lines(fields, widths));
}

} // namespace forms
