/*
 * Carries out the copy, save and delete commands on a dataset and turns engine errors into
 * messages for the user. Saving checks the mandatory fields first and then posts; with a detail
 * grid, the post and the detail rows share one transaction, and a snapshot taken beforehand brings
 * the editing state back on failure. Deleting turns row indexes into key values first, then
 * removes the rows in one transaction and reopens the list if a row is refused.
 */
#include "FormRecord.h"

#include "Errors.h"
#include "SchemaCatalog.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QRegularExpression>

namespace forms {

// The position matters: a first field named GRUPID is left out, while the same name further on is
// copied. Only null and the empty string count as no value, so a 0 is carried over.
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
    // Values are collected before append, because afterwards the current record is the new one and
    // the old values can no longer be read through value().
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

// Fields are checked in the key order of the map, not in the order of the form, so that decides
// which empty field is reported. A field the dataset lacks is passed over, and a text of blanks
// counts as empty.
void FormRecord::checkRequired(const fw::TDDSet& set, const QMap<QString, QString>& required) {
    for (auto it = required.cbegin(); it != required.cend(); ++it) {
        if (!set.hasField(it.key()))
            continue;
        if (set.asString(it.key()).trimmed().isEmpty())
            throw fw::ValidationError(it.key() + " Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu "
                                                 "Alanı Doldurunuz");
    }
}

void FormRecord::save(fw::TDDSet& set, const QMap<QString, QString>& required) {
    if (set.state() != fw::DataSetState::Edit && set.state() != fw::DataSetState::Insert)
        return;
    checkRequired(set, required);
    try {
        if (!set.post())
            throw fw::ValidationError("Kayıt yapılamadı : Bu listeye kayıt yazılamaz.");
    } catch (const fw::DatabaseError& e) {
        throw fw::ValidationError("Kayıt yapılamadı : " + e.message);
    }
}

void FormRecord::save(fw::TDDSet& set, const QMap<QString, QString>& required, fw::TDDSet& detail) {
    if (set.state() == fw::DataSetState::Edit || set.state() == fw::DataSetState::Insert)
        checkRequired(set, required);
    // Taken before the post, since posting ends the editing state that restore has to bring back.
    const fw::TDDSet::Snapshot before = set.snapshot();
    try {
        fw::Transaction transaction(set.connection() ? *set.connection() : fw::FSDM->DB);
        // The mandatory fields were checked above, so an empty map is passed. When the record is
        // not being edited this returns at once, and the detail rows are still written.
        save(set, {});
        try {
            detail.applyUpdates();
        } catch (const fw::DatabaseError& e) {
            throw fw::ValidationError("Detay kaydı yapılamadı : " + e.message);
        }
        transaction.commit();
    } catch (...) {
        set.restore(before); // rolled back: the record is still being edited
        throw;
    }
}

QString FormRecord::referencedRowText(const QString& message) {
    static const QString text = "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor!";
    // PostgreSQL: … violates foreign key constraint "…" on table "CHILD"
    static const QRegularExpression postgres(
        R"re(violates foreign key constraint "[^"]*" on table "([^"]+)")re");
    // The pattern starts at "violates", so the captured table is the one holding the references,
    // not the one named earlier in the message as being deleted from.
    if (const auto m = postgres.match(message); m.hasMatch())
        return text + " İlişkili tablo: " + m.captured(1).toUpper();
    if (message.contains("FOREIGN KEY constraint failed", Qt::CaseInsensitive))
        return text; // SQLite does not name the table
    return {};
}

void FormRecord::deleteRows(fw::TDDSet& set, const QList<int>& rows) {
    // Rows are found again by the table's key (the column its writes use), else by the first field.
    const fw::TableDef* table = fw::SchemaCatalog::instance().table(set.TableNameFind());
    QString keyField = set.fields().isEmpty() ? QString() : set.fields().first().name;
    if (table && set.hasField(table->keyColumn()))
        keyField = table->keyColumn();
    // Indexes shift as soon as a row is deleted, so all keys are read before the first delete.
    // Indexes outside the list are dropped.
    QVariantList keys;
    for (int row : rows)
        if (row >= 0 && row < set.recordCount())
            keys << set.valueAt(row, keyField);
    if (keys.isEmpty())
        return;
    fw::TMorvaneDB& db = fw::FSDM->DB;
    try {
        fw::Transaction t(db);
        for (const QVariant& key : keys) {
            // A key no longer in the list is skipped, for instance when the same row was passed
            // twice.
            if (!set.locate(keyField, key))
                continue;
            if (!set.del())
                throw fw::ValidationError("Bu listeden kayıt silinemez.");
        }
        t.commit();
    } catch (const fw::DatabaseError& e) {
        set.reopen(); // the rows as they still are
        const QString words = referencedRowText(e.message);
        if (!words.isEmpty())
            throw fw::ValidationError(words);
        throw;
    } catch (...) {
        set.reopen();
        throw;
    }
}

} // namespace forms
