#include "FormRecord.h"

#include "Errors.h"
#include "TDDSet.h"

namespace forms {

bool FormRecord::copies(const fw::DataField& f, int index, const QVariant& value) {
    const QString name = f.name.toUpper();
    if (!f.isData() || f.kind == fw::FieldKind::AutoInc || name == "ID" || name.contains("OTOID") ||
        (index == 0 && name.contains("ID")))
        return false;
    if (fw::TDDSet::isSecretField(name) || name.contains("KARTKOD"))
        return false;
    return !value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

void FormRecord::cloneCurrent(fw::TDDSet& set) {
    if (set.recNo() < 0)
        throw fw::ValidationError("Çoğaltılacak kayıt yok.");
    QList<std::pair<QString, QVariant>> values;
    const QList<fw::DataField>& fields = set.fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = set.value(fields[i].name);
        if (copies(fields[i], i, v))
            values.append({fields[i].name, v});
    }
    if (!set.append())
        throw fw::ValidationError("Bu listeye kayıt eklenemez.");
    for (const auto& [name, v] : values)
        set.setValue(name, v);
}

} // namespace forms
