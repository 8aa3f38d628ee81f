/*
 * Sets up a master list and its detail from three settings kept in a .tnm file. beforeStart reads
 * them, asks for missing ones, checks tables and fields against the schema catalogue, and only
 * then configures both datasets and their columns. The master is the form's own list dataset, as
 * tM is a reference to tDBG. After that, listRowChanged keeps the detail in step with the chosen
 * master row.
 */
#include "TFGeneric.h"

#include "DataSetModel.h"
#include "Errors.h"
#include "FormDesign.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "SchemaCatalog.h"

#include <QTableView>

namespace formsui {

namespace {

const char* kSection = "Generic Form Tanimlari";

// A key of the design file, asked for and stored when missing.
QString setting(fw::IniFile& file, const QString& key) {
    QString value = file.read(kSection, key).trimmed();
    if (value.isEmpty()) {
        // A cancelled or blank answer returns an empty string and writes nothing, so the key is
        // asked for again the next time.
        if (!fw::InputQuery(kSection, key, value) || value.trimmed().isEmpty())
            return {};
        value = value.trimmed();
        file.write(kSection, key, value);
    }
    return value;
}

QList<forms::FormDesign::Column> columnsOf(const fw::TableDef& table) {
    QList<forms::FormDesign::Column> columns;
    for (const fw::ColumnDef& c : table.columns)
        columns.append({c.name, c.name, c.kind == fw::FieldKind::String ? qBound(60, c.size * 7, 240) : 80});
    return columns;
}

} // namespace

TFGeneric::TFGeneric(const QString& caption, QWidget* parent)
    : TFStdAdo(caption, caption, parent, Variant::Dao) {}

void TFGeneric::beforeStart() {
    const QString name = forms::FormDesign::shortName(objectName());
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!fw::InstallFolder::isSafeName(name))
        throw fw::ValidationError("Form adı geçersiz: " + name);
    fw::IniFile file(fw::InstallFolder::path("Tnm/" + name + ".tnm"));
    const QString master = setting(file, "Master Table Name").toUpper();
    const QString detail = setting(file, "Detail Table Name").toUpper();
    const QString relation = setting(file, "Master Detail Relation").toUpper();
    // Only tables of the program: their names go into the statements.
    const fw::TableDef* masterTable = fw::SchemaCatalog::instance().table(master);
    const fw::TableDef* detailTable = fw::SchemaCatalog::instance().table(detail);
    if (!masterTable || !detailTable)
        throw fw::ValidationError("Generic Form Tanimlari: tablo tanımsız: " +
                                  (masterTable ? detail : master));
    QStringList masterFields, detailFields;
    for (const QString& pair : relation.split(';', Qt::SkipEmptyParts)) {
        // "KOD=STOKKOD;YIL" pairs KOD with STOKKOD and, having no "=", YIL with YIL. Both lists
        // grow together, so equal positions belong to each other.
        const QString m = pair.section('=', 0, 0).trimmed();
        const QString d = pair.contains('=') ? pair.section('=', 1, 1).trimmed() : m;
        if (!masterTable->column(m) || !detailTable->column(d))
            throw fw::ValidationError("Generic Form Tanimlari: ilişki alanı tanımsız: " + pair);
        masterFields << m;
        detailFields << d;
    }
    if (masterFields.isEmpty())
        throw fw::ValidationError("Generic Form Tanimlari: Master Detail Relation boş.");
    // Neither dataset is touched until every check has passed; a failed one leaves by exception
    // before this step.
    tM.eTableName = master;
    tD.eTableName = detail;
    tD.setMaster(&tM, masterFields.join(';'), detailFields.join(';'));
    setDesignColumns(columnsOf(*masterTable));
    setDetail(&tD, columnsOf(*detailTable));
}

void TFGeneric::listRowChanged(int) {
    // A row change can arrive while the detail is not open; there is nothing to read again then.
    if (!tD.active())
        return;
    tD.reopen();
    // The grid's model is told separately to refresh once the detail rows have been read anew.
    if (auto* model = qobject_cast<DataSetModel*>(DBD->model()))
        model->refresh();
}

} // namespace formsui
