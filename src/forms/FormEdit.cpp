/*
 * Carries out a form's record commands and print preparation on a dataset, with no screen
 * involved. Commands on the form's own records start with require(), then load what they need
 * through open() or locate(). Adding, changing and copying end in write(), which converts the
 * typed text and saves with the required fields. The commands share one dataset, so opening for
 * one replaces the rows of the last. Restoring from the log stands apart: it is static and uses
 * the log form's rights.
 */
#include "FormEdit.h"

#include "AppContext.h"
#include "AuditLog.h"
#include "BusinessDate.h"
#include "Errors.h"
#include "FieldText.h"
#include "FormDesign.h"
#include "FormPrint.h"
#include "FormRecord.h"
#include "SchemaCatalog.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace forms {

using fw::ValidationError;

FormEdit::FormEdit(const FormList::Definition& form) : m_form(form) {
    const fw::TableDef* table = fw::SchemaCatalog::instance().table(form.table);
    // A table unknown to the catalogue leaves the key empty; locate() then refuses, and remove()
    // does nothing.
    m_key = table ? table->keyColumn() : QString();
    m_set.eTableName = form.table;
    m_set.eOrder = form.order;
    if (form.readOnly)
        m_set.eAllowedUpdateKinds = 0;
}

void FormEdit::require(FormCommands::Command command) const {
    // A read-only form refuses everything except the two prints, even while security is off.
    if (m_form.readOnly && command != FormCommands::PrintRecord && command != FormCommands::PrintList)
        throw ValidationError(m_form.caption + " listesinde kayıt değiştirilemez.");
    const fw::AppContext& app = fw::App();
    if (app.SecurityOn && !FormCommands::enabled(app.UserGroup, m_form.caption).value(command))
        throw ValidationError(app.UserGroup + " Kodlu Grup veya Kullanıcının " + m_form.caption +
                              " Formunda " + FormCommands::column(command) + " Yetkisi Yok");
}

bool FormEdit::restoreFromLog(int logId) {
    const FormList::Definition logForm = FormList::byName("FLog");
    const fw::AppContext& app = fw::App();
    // The log form is read-only, so require() would always refuse Add there; the group's right is
    // therefore asked directly.
    if (app.SecurityOn && !FormCommands::enabled(app.UserGroup, logForm.caption).value(FormCommands::Add))
        throw ValidationError(app.UserGroup + " Kodlu Grup veya Kullanıcının " + logForm.caption +
                              " Formunda " + FormCommands::column(FormCommands::Add) + " Yetkisi Yok");
    auto q = fw::FSDM->DB.exec("SELECT ISLEM, TABLOADI, ICERIK1 FROM LOGLISTESI WHERE LOGID=?", {logId});
    if (!q.next())
        throw ValidationError("LOG kaydı yok: " + QString::number(logId));
    return fw::AuditLog::RestoreDeletedRecord(q.value(0).toString(), q.value(1).toString(),
                                              q.value(2).toString());
}

void FormEdit::open(const QString& condition, const QVariantList& values) {
    m_set.close();
    QString filter = m_form.filter;
    // The brackets keep an OR inside the form's filter from widening the result: "A=1 OR B=2" with
    // a key condition becomes "(A=1 OR B=2) AND ([KEY]=?)".
    if (!condition.isEmpty())
        filter = filter.trimmed().isEmpty() ? condition : "(" + filter + ") AND (" + condition + ")";
    m_set.eFilter = filter;
    m_set.CommandText.clear();
    m_set.Params = values;
    m_set.open();
}

void FormEdit::locate(const QString& key) {
    if (m_key.isEmpty())
        throw ValidationError(m_form.table + " tablosunun anahtarı yok.");
    open("[" + m_key + "]=?", {key});
    if (m_set.isEmpty())
        throw ValidationError(m_form.caption + " listesinde " + key + " kaydı yok.");
}

QMap<QString, QString> FormEdit::required() const {
    if (m_form.settings.set)
        return m_form.required; // a FORMLAR form keeps them in its row (ZORUNLUALAN)
    // If this creates the design file, its column sections stay empty until a FormDesign that was
    // given columns is asked for them.
    FormDesign::Defaults defaults;
    defaults.caption = m_form.caption;
    defaults.required = m_form.required;
    return FormDesign(m_form.name, defaults).requiredFields();
}

void FormEdit::write(const QMap<QString, QString>& values) {
    // Saving waits until every field name and text has been accepted. An error part-way leaves the
    // earlier values in the dataset only, unsaved.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString field = it.key().toUpper();
        if (!m_set.hasField(field) || !m_set.field(field).isData())
            throw ValidationError(it.key() + " alanı " + m_form.table + " tablosunda yok.");
        m_set.setValue(field, FieldText::read(m_set.field(field), it.value()));
    }
    FormRecord::save(m_set, required());
}

QString FormEdit::add(const QMap<QString, QString>& values) {
    require(FormCommands::Add);
    // The condition matches no row, so the dataset opens with its fields but no records, ready for
    // the append.
    open("1=0", {});
    if (!m_set.append())
        throw ValidationError("Bu listeye kayıt eklenemez.");
    // Today's date goes in before the typed values, so a date typed for the same field is applied
    // after it.
    if (!m_form.todayField.isEmpty() && m_set.hasField(m_form.todayField))
        m_set.setComputed(m_form.todayField, fw::ProgramDate());
    write(values);
    // Without a key column, the first field stands in for the key of the new record.
    return m_set.asString(m_key.isEmpty() ? m_set.fields().first().name : m_key);
}

void FormEdit::set(const QString& key, const QMap<QString, QString>& values) {
    require(FormCommands::Edit);
    locate(key);
    if (!m_set.edit())
        throw ValidationError("Bu listedeki kayıtlar değiştirilemez.");
    write(values);
}

QString FormEdit::copy(const QString& key, const QMap<QString, QString>& values) {
    require(FormCommands::Copy);
    locate(key);
    // The clone is taken from the row locate() found, and the typed values are then laid over it
    // before the save.
    FormRecord::cloneCurrent(m_set);
    write(values);
    return m_set.asString(m_key);
}

void FormEdit::remove(const QStringList& keys) {
    require(FormCommands::Delete);
    if (m_key.isEmpty() || keys.isEmpty())
        return;
    QStringList marks;
    QVariantList values;
    for (const QString& k : keys) {
        marks << "?";
        values << k;
    }
    open("[" + m_key + "] IN (" + marks.join(',') + ")", values);
    // Comparing the counts keeps the deletion all or nothing, since one missing key stops it
    // before any row is touched. A key passed twice is refused as well: two keys then find one
    // record.
    if (m_set.recordCount() != keys.size())
        throw ValidationError(m_form.caption + " listesinde silinecek kayıtların hepsi yok.");
    QList<int> rows;
    for (int r = 0; r < m_set.recordCount(); ++r)
        rows << r;
    FormRecord::deleteRows(m_set, rows);
}

QString FormEdit::prepareRecordPrint(const QString& key, const QString& caption) {
    require(FormCommands::PrintRecord);
    locate(key);
    FormDesign::Defaults defaults;
    defaults.caption = m_form.caption;
    FormDesign design(m_form.name, defaults);
    const QMap<QString, QString> prints = design.recordPrints();
    design.bandedRecordPrint(); // the key is written on first use; the text form prints until banded reports
    // Without a caption the first print in caption order is used; a caption that is given must
    // exist among the prints.
    QString base = prints.isEmpty() ? FormDesign::shortName(m_form.name) : prints.first();
    if (!caption.isEmpty()) {
        if (!prints.contains(caption))
            throw ValidationError(caption + " adlı kayıt formu tanımlı değil.");
        base = prints.value(caption);
    }
    return FormPrint::prepareRecord(m_set, FormDesign::shortName(m_form.name), base);
}

QString FormEdit::prepareListPrint() {
    require(FormCommands::PrintList);
    open({}, {});
    QList<FormDesign::Column> columns;
    // Text columns get 7 per character, kept between 60 and 240: size 5 gives 60, size 20 gives
    // 140 and size 50 gives 240. Other kinds get 80.
    for (const fw::DataField& f : m_set.fields())
        if (f.isData())
            columns.append(
                {f.name, f.name, f.kind == fw::FieldKind::String ? qBound(60, f.size * 7, 240) : 80});
    FormDesign::Defaults defaults;
    defaults.caption = m_form.caption;
    // These widths count only while the design file has no list columns; stored ones win.
    defaults.list = columns;
    FormDesign design(m_form.name, defaults);
    return FormPrint::prepareList(m_set, FormDesign::shortName(m_form.name), design.listTitle(),
                                  design.listColumns());
}

} // namespace forms
