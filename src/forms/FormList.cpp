/*
 * Finds a form's definition by name, tells whether the signed-in group may open it, and runs its
 * list query. Four forms are defined in code, and other names are looked up in the FORMLAR table,
 * whose row also carries titles, tabs and window state. A definition from byName() goes to list(),
 * which turns it into query settings, checks the names used for searching and sorting, and gathers
 * the rows in memory. list() does not look at rights, so mayList() has to be asked beforehand.
 */
#include "FormList.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Dialect.h"
#include "Errors.h"
#include "Messages.h"
#include "Rights.h"
#include "SchemaCatalog.h"
#include "SqlResult.h"
#include "TDDSet.h"
#include "TFSDM.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace forms {

using namespace fw;

namespace {

// LBASLIK, KBASLIK, DBASLIK, TABSQL, TABS, TABGENISLIK and WSTATE from column `at` on.
FormDesign::RowSettings rowSettings(const SqlResult& q, int at) {
    FormDesign::RowSettings s;
    // This mark makes FormDesign prefer the row's values to the keys of its file.
    s.set = true;
    // The seven columns must stand side by side in this order in the SELECT. They start at 9 in
    // byName() and at 2 in screenRow(), so a column added before them shifts `at`.
    s.listTitle = q.value(at).toString().trimmed();
    s.cardTitle = q.value(at + 1).toString().trimmed();
    s.detailTitle = q.value(at + 2).toString().trimmed();
    s.tabSql = q.value(at + 3).toString().trimmed();
    // Commas and line breaks both separate tab values, and a run of them counts once: "A,B"
    // followed by a new line and "C" gives three tabs.
    for (const QString& v :
         q.value(at + 4).toString().split(QRegularExpression("[\\r\\n,]+"), Qt::SkipEmptyParts))
        s.tabValues << v.trimmed();
    s.tabWidth = q.value(at + 5).toInt();
    s.maximised = q.value(at + 6).toInt() == 2;
    return s;
}

} // namespace

const QList<FormList::Definition>& FormList::builtIn() {
    // Built once, on the first call; the reference handed out stays valid for the rest of the run.
    static const QList<Definition> forms = [] {
        QList<Definition> list;
        Definition d;
        // The same variable is reused for each form, so it is reset to keep one form's today field
        // or read-only mark from passing to the next.
        d = {};
        d.name = "FDoviz", d.caption = "Döviz Listesi", d.table = "DOVIZ", d.order = "KODU";
        d.required = {{"KODU", "Döviz Kodu"}};
        list << d;
        d = {};
        d.name = "FKurGir", d.caption = "Gunluk Kur Girisi", d.table = "DOVIZISL",
        d.order = "TARIH DESC,KODU";
        d.todayField = "TARIH";
        d.required = {{"KODU", "Döviz Kodu"}};
        list << d;
        d = {};
        d.name = "FLog", d.caption = "Log Listesi", d.table = "LOGLISTESI", d.order = "TARIH DESC,SAAT DESC";
        d.readOnly = true;
        list << d;
        d = {};
        d.name = "FFormList", d.caption = "Form Listesi", d.table = "FORMLAR", d.order = "FORMADI";
        d.required = {{"FORMADI", "Form Adı"}, {"ETABLENAME", "Tablo"}};
        list << d;
        return list;
    }();
    return forms;
}

FormList::Definition FormList::byName(const QString& nameIn) {
    // Only the part before the first space names the form: "FDoviz 2" finds FDoviz.
    const QString name = nameIn.section(' ', 0, 0);
    // The forms defined in code come first, so a FORMLAR row with the same name does not replace
    // them.
    for (const Definition& d : builtIn())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    auto q = FSDM->DB.exec(
        "SELECT CAPTION, ETABLENAME, EFILTER, ECOLUMNS, EORDER, MAXKAYIT, TARIHALANI, TABALAN, ZORUNLUALAN, "
        "LBASLIK, KBASLIK, DBASLIK, TABSQL, TABS, TABGENISLIK, WSTATE FROM FORMLAR WHERE FORMADI=?",
        {name});
    if (!q.next())
        throw ValidationError("Form Adını " + name + " Olarak Tanımlamayı Unutmayınız!");
    Definition d;
    d.name = name;
    d.caption = q.value(0).toString().isEmpty() ? name : q.value(0).toString();
    d.table = q.value(1).toString().trimmed();
    d.filter = q.value(2).toString().trimmed();
    d.columns = q.value(3).toString().trimmed();
    d.order = q.value(4).toString().trimmed();
    // Zero, or text that is not a number, means no limit of its own; list() then applies the
    // standard one.
    d.maxRows = q.value(5).toInt();
    d.dateField = q.value(6).toString().trimmed().toUpper();
    d.tabField = q.value(7).toString().trimmed().toUpper();
    // The row holds field names without captions, so each name serves as its own caption: "kodu,
    // adi" gives KODU and ADI, each mapped to itself.
    for (const QString& field : q.value(8).toString().split(',', Qt::SkipEmptyParts))
        d.required.insert(field.trimmed().toUpper(), field.trimmed().toUpper());
    d.settings = rowSettings(q, 9);
    // The date and tab fields lie outside the columns rowSettings() reads, so they are copied over
    // to keep both places in step.
    d.settings.dateField = d.dateField;
    d.settings.tabField = d.tabField;
    // Only a table of the catalogue is listed: the name goes into the statement.
    if (!SchemaCatalog::instance().table(d.table))
        throw ValidationError(name + " formunun tablosu tanımsız: " + d.table);
    return d;
}

FormDesign::RowSettings FormList::screenRow(const QString& name, const QString& caption, const QString& table,
                                            const QString& className) {
    auto q =
        FSDM->DB.exec("SELECT TARIHALANI, TABALAN, LBASLIK, KBASLIK, DBASLIK, TABSQL, TABS, TABGENISLIK, "
                      "WSTATE FROM FORMLAR WHERE FORMADI=?",
                      {name});
    if (!q.next()) {
        // The finished SELECT is released before the INSERT runs on the same database.
        q.finish();
        FSDM->DB.exec(
            "INSERT INTO FORMLAR (FORMADI,CAPTION,ETABLENAME,CLASSNAME,TASARIMAKTIF,WSTATE,MAXKAYIT) "
            "VALUES (?,?,?,?,1,1,0)",
            {name, caption, table, className});
        // A screen opened for the first time gets blank settings marked as set, without reading
        // the new row back. Its titles therefore still come from the design file, while the date
        // filter and the tabs are off.
        FormDesign::RowSettings settings;
        settings.set = true;
        return settings;
    }
    FormDesign::RowSettings settings = rowSettings(q, 2);
    // Upper-cased as in byName(), so both ways of reading a row give field names in the same form.
    settings.dateField = q.value(0).toString().trimmed().toUpper();
    settings.tabField = q.value(1).toString().trimmed().toUpper();
    return settings;
}

QList<std::pair<QString, QString>> FormList::all() {
    QList<std::pair<QString, QString>> forms;
    // The forms defined to open by name; the program's own screens keep their rows here too.
    auto q = FSDM->DB.exec("SELECT FORMADI, CAPTION FROM FORMLAR WHERE CLASSNAME IS NULL OR CLASSNAME='' OR "
                           "CLASSNAME='TFStdDev' ORDER BY FORMADI");
    // Each pair is name and caption, the name standing in for an empty caption. The forms defined
    // in code are not added here.
    while (q.next())
        forms.append({q.value(0).toString(),
                      q.value(1).toString().isEmpty() ? q.value(0).toString() : q.value(1).toString()});
    return forms;
}

bool FormList::mayList(const Definition& form) {
    const AppContext& app = App();
    // The group's right is looked up only while security is on. A refusal shows its message here,
    // so the caller has only the result to act on.
    if (!app.SecurityOn || CanList(app.UserGroup, form.caption))
        return true;
    ShowInfo(app.NoRightsMessage.isEmpty() ? app.UserGroup + " Kodlu Grup veya Kullanıcının " + form.caption +
                                                 " Formunu Açma Yetkisi Yok"
                                           : app.NoRightsMessage);
    return false;
}

FormList::Result FormList::list(const Definition& form, const QMap<QString, QString>& typed,
                                const QString& tab, const QString& extraFilter, const QString& sortField) {
    const TableDef* table = SchemaCatalog::instance().table(form.table);
    // A view is accepted only for a read-only form. Past this check, a null table means that the
    // form lists a view.
    if (!table && !(form.readOnly && SchemaCatalog::instance().view(form.table)))
        throw ValidationError(form.name + " formunun tablosu tanımsız: " + form.table);
    ListQuery::Settings settings;
    settings.table = form.table;
    settings.columns = form.columns;
    settings.filter = form.filter;
    settings.order = form.order;
    settings.rowLimit = form.maxRows > 0 ? form.maxRows : ListQuery::standardRowLimit();
    // A form that names no date field is taken to use TARIH.
    settings.dateField = form.dateField.isEmpty() ? QStringLiteral("TARIH") : form.dateField;
    settings.tabField = form.tabField;
    settings.tabText = tab;
    settings.extraFilter = extraFilter;
    // Sorting by a secret field would disclose the order of its values even without showing them;
    // searching on one is refused further down.
    if (TDDSet::isSecretField(sortField))
        throw ValidationError(sortField + " alanına göre sıralanamaz.");
    settings.sortField = sortField.toUpper();
    settings.today = ProgramDate();
    QStringList known;
    if (table) {
        for (const ColumnDef& c : table->columns) {
            ListQuery::Column column;
            column.field = c.name;
            column.kind = c.kind;
            settings.grid << column;
            known << c.name;
        }
    } else {
        // A view: its columns as the engine gives them.
        auto q = FSDM->DB.exec("SELECT * FROM [" + form.table + "] WHERE 1=0");
        // The query above returns no rows, but its record still describes the view's columns and
        // their types.
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            ListQuery::Column column;
            column.field = rec.fieldName(i).toUpper();
            column.kind = Dialect::kindOfMetaType(rec.field(i).metaType().id());
            settings.grid << column;
            known << column.field;
        }
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        // Names are compared in upper case, and one that is not a column stops the list before any
        // statement is built. HESAPKODU is let through even where the table has no such column.
        if (!known.contains(it.key().toUpper()) && it.key().toUpper() != "HESAPKODU")
            throw ValidationError(it.key() + " alanı " + form.table + " tablosunda yok.");
        if (TDDSet::isSecretField(it.key()))
            throw ValidationError(it.key() + " alanında arama yapılamaz.");
        settings.typed.insert(it.key().toUpper(), it.value());
    }
    Result r;
    r.statement = ListQuery::build(settings, FSDM->DB.dialect());
    auto q = FSDM->DB.exec(r.statement.sql, r.statement.values);
    const QSqlRecord rec = q.record();
    // The columns come from the result itself, so their order matches the values in each row
    // below.
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i).toUpper();
    // Every row is copied into memory, so the size of the result depends on the limit built into
    // the statement.
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        r.rows << row;
    }
    // The label is given the limit along with the number of rows read, as the count alone cannot
    // tell whether the list was cut short.
    r.countLabel = ListQuery::countLabel(int(r.rows.size()), r.statement.limit);
    return r;
}

} // namespace forms
