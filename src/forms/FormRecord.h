#pragma once

#include <QList>
#include <QMap>
#include <QString>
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
    // " &Sil": the rows (by index) deleted all together or not at all; a refusal leaves the list as it
    // was and says why, a row other tables refer to in the words of the form.
    static void deleteRows(fw::TDDSet& set, const QList<int>& rows);
    // "&Kaydet": every mandatory field (field -> caption, "Zorunlu Alanlar") must have a value; the first
    // empty one is refused in the form's words and nothing is written.
    static void checkRequired(const fw::TDDSet& set, const QMap<QString, QString>& required);
    // Checks the mandatory fields and posts; a refusal of the engine comes back as
    // "Kayıt yapılamadı : " + its message, the record still in its editing state.
    static void save(fw::TDDSet& set, const QMap<QString, QString>& required);
    // The same for a form with a record-detail grid: the record and its rows (kept in `detail` until now)
    // in one transaction, both or neither. A refusal of the rows comes back as "Detay kaydı yapılamadı : "
    // + its message, the record and the rows as they were being edited.
    static void save(fw::TDDSet& set, const QMap<QString, QString>& required, fw::TDDSet& detail);
    // The words for an engine's refusal to delete a row other rows refer to; empty for other errors.
    static QString referencedRowText(const QString& engineMessage);
};

} // namespace forms
