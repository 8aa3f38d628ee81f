#include "FormList.h"

#include "BusinessDate.h"
#include "Errors.h"
#include "SchemaCatalog.h"
#include "TFSDM.h"

#include <QSqlRecord>

namespace forms {

using namespace fw;

FormList::Definition FormList::byName(const QString& nameIn) {
    const QString name = nameIn.section(' ', 0, 0);
    auto q =
        FSDM->DB.exec("SELECT CAPTION, ETABLENAME, EFILTER, ECOLUMNS, EORDER, MAXKAYIT, TARIHALANI, TABALAN "
                      "FROM FORMLAR WHERE FORMADI=?",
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
    d.maxRows = q.value(5).toInt();
    d.dateField = q.value(6).toString().trimmed().toUpper();
    d.tabField = q.value(7).toString().trimmed().toUpper();
    // Only a table of the catalogue is listed: the name goes into the statement.
    if (!SchemaCatalog::instance().table(d.table))
        throw ValidationError(name + " formunun tablosu tanımsız: " + d.table);
    return d;
}

QList<std::pair<QString, QString>> FormList::all() {
    QList<std::pair<QString, QString>> forms;
    auto q = FSDM->DB.exec("SELECT FORMADI, CAPTION FROM FORMLAR ORDER BY FORMADI");
    while (q.next())
        forms.append({q.value(0).toString(),
                      q.value(1).toString().isEmpty() ? q.value(0).toString() : q.value(1).toString()});
    return forms;
}

FormList::Result FormList::list(const Definition& form, const QMap<QString, QString>& typed,
                                const QString& tab, const QString& extraFilter, const QString& sortField) {
    const TableDef* table = SchemaCatalog::instance().table(form.table);
    if (!table)
        throw ValidationError(form.name + " formunun tablosu tanımsız: " + form.table);
    ListQuery::Settings settings;
    settings.table = form.table;
    settings.columns = form.columns;
    settings.filter = form.filter;
    settings.order = form.order;
    settings.rowLimit = form.maxRows > 0 ? form.maxRows : ListQuery::standardRowLimit();
    settings.dateField = form.dateField.isEmpty() ? QStringLiteral("TARIH") : form.dateField;
    settings.tabField = form.tabField;
    settings.tabText = tab;
    settings.extraFilter = extraFilter;
    settings.sortField = sortField.toUpper();
    settings.today = ProgramDate();
    for (const ColumnDef& c : table->columns) {
        ListQuery::Column column;
        column.field = c.name;
        column.kind = c.kind;
        settings.grid << column;
    }
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        if (!SchemaCatalog::instance().column(form.table, it.key().toUpper()) &&
            it.key().toUpper() != "HESAPKODU")
            throw ValidationError(it.key() + " alanı " + form.table + " tablosunda yok.");
        settings.typed.insert(it.key().toUpper(), it.value());
    }
    Result r;
    r.statement = ListQuery::build(settings, FSDM->DB.dialect());
    auto q = FSDM->DB.exec(r.statement.sql, r.statement.values);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i).toUpper();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        r.rows << row;
    }
    r.countLabel = ListQuery::countLabel(int(r.rows.size()), r.statement.limit);
    return r;
}

} // namespace forms
