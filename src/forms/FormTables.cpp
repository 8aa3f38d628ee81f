/*
 * Declares the two form tables in the schema catalogue and deletes the designed fields of a form.
 * registerFormTables builds each definition completely, one group of columns per kind and width,
 * before handing it to the catalogue. FORMDETAY rows belong to a form through FORMADI, the column
 * deleteDesignedFields selects by.
 */
#include "FormTables.h"

#include "TFSDM.h"
#include "TMorvaneDB.h"

#include "SchemaCatalog.h"

namespace forms {

using fw::FieldKind;
using fw::TableDef;
using K = FieldKind;

void registerFormTables() {
    fw::SchemaCatalog& c = fw::SchemaCatalog::instance();
    // FORMLAR stands for both tables: once it is in the catalogue, FORMDETAY is not added either,
    // and a second call changes nothing.
    if (c.table("FORMLAR"))
        return;
    TableDef forms{"FORMLAR", "FORMADI", {{"FORMADI", K::String, 50}, {"CAPTION", K::String, 100}}, {}};
    // A new column goes into the loop of its kind and width; the order of the columns follows
    // these groups.
    for (const char* n : {"WSTATE", "MAXKAYIT", "TABGENISLIK", "WIDTH", "HEIGHT"})
        forms.columns.append({n, K::Integer});
    for (const char* n : {"LGIRIS", "DGIRIS", "TASARIMAKTIF", "KAYITSAYFASIAKTIF"})
        forms.columns.append({n, K::SmallInt});
    for (const char* n : {"LBASLIK", "KBASLIK", "DBASLIK"})
        forms.columns.append({n, K::String, 100});
    for (const char* n : {"TARIHALANI", "TABALAN", "CLASSNAME"})
        forms.columns.append({n, K::String, 30});
    for (const char* n : {"ETABLENAME", "DETAYTABLO", "DETAYKEY", "MASTERKEY"})
        forms.columns.append({n, K::String, 50});
    forms.columns.append({"EORDER", K::String, 200});
    for (const char* n : {"TABSQL", "TABS", "ECOLUMNS", "EFILTER", "ZORUNLUALAN", "ETIKETLER", "ETIKETPASIF",
                          "RDBDDIZAYN", "DBDDIZAYN", "FSCRIPT", "SCRIPTEVENTS"})
        forms.columns.append({n, K::Memo});
    c.addTable(forms);

    // A form has many field rows, so the key is an automatic number, and the index on FORMADI
    // serves finding the rows of one form.
    TableDef fields{"FORMDETAY",
                    "FORMDETAYID",
                    {{"FORMDETAYID", K::AutoInc}, {"FORMADI", K::String, 50}},
                    {{"IX_FORMDETAY_FORMADI", {"FORMADI"}, false, {}}}};
    for (const char* n : {"SAHIBI", "TABLOADI", "ALANADI", "LLISTEALANI", "LKEYALANI", "OBJEADI", "PARENT"})
        fields.columns.append({n, K::String, 50});
    fields.columns.append({"ALANTIPI", K::String, 20});
    fields.columns.append({"ALANETIKETI", K::String, 100});
    fields.columns.append({"CLASSNAME", K::String, 30});
    for (const char* n : {"ALANUZUNLUK", "ETIKETUZAKLIGI", "UST", "SOL", "YUKSEKLIK", "GENISLIK", "SIRALAMA"})
        fields.columns.append({n, K::Integer});
    fields.columns.append({"GORUNUR", K::SmallInt});
    for (const char* n : {"LTABLOSQL", "SECIMLISTESI"})
        fields.columns.append({n, K::Memo});
    c.addTable(fields);
}

// Only the field rows go; the form's own row in FORMLAR stays. The name is bound as a value, so
// quotes in it cannot break the statement.
int deleteDesignedFields(const QString& formName) {
    auto q = fw::FSDM->DB.exec("DELETE FROM FORMDETAY WHERE FORMADI=?", {formName});
    return q.numRowsAffected();
}

} // namespace forms
