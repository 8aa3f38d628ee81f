/*
 * Copies one record between two datasets by field name and turns an error on the way into a
 * question to the person at the screen.
 */
#include "CopyRecord.h"

#include "Errors.h"
#include "Messages.h"
#include "TDDSet.h"

namespace fw {

bool CopyRecord(TDDSet& source, TDDSet& destination) {
    if (!destination.append())
        return false;
    try {
        for (const DataField& f : source.fields()) {
            if (!f.isData())
                continue;
            const QVariant value = source.value(f.name);
            // Passing over empty values leaves in place whatever append() put into the
            // destination's field.
            if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                continue;
            const int at = destination.fieldIndex(f.name);
            // The index must be tested first, because the other two conditions use it to reach the
            // field.
            if (at < 0 || destination.fields()[at].kind == FieldKind::AutoInc ||
                !destination.fields()[at].isData())
                continue;
            destination.setValue(f.name, value);
        }
    } catch (const std::exception& e) {
        // The two error types of the program carry a QString message; other exceptions offer just
        // what(), read as UTF-8.
        const QString message =
            dynamic_cast<const DatabaseError*>(&e)     ? static_cast<const DatabaseError&>(e).message
            : dynamic_cast<const ValidationError*>(&e) ? static_cast<const ValidationError&>(e).message
                                                       : QString::fromUtf8(e.what());
        // The bare throw passes on the exception with its own type, so outer handlers can still
        // tell the errors apart.
        if (AskYesNoCancel(message + Translate(" Islem Iptal Edilsin mi ?")))
            throw;
        destination.cancel();
        ShowInfo("Kopyalama Yapilamadi; Kayit Atlandi");
        return false;
    }
    return true;
}

} // namespace fw
