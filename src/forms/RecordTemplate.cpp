#include "RecordTemplate.h"

#include "DefaultListTemplate.h"
#include "TDDSet.h"

namespace forms {

QStringList RecordTemplate::lines(const QStringList& fields) {
    QStringList out;
    for (const QString& field : fields)
        if (!fw::TDDSet::isSecretField(field) && !field.contains("KARTKOD", Qt::CaseInsensitive))
            out << field.leftJustified(20) + " : [" + field + "]";
    return out;
}

bool RecordTemplate::ensure(const QString& shortName, const QStringList& fields) {
    return output::DefaultListTemplate::writeNew(shortName + ".Rpf", lines(fields));
}

} // namespace forms
