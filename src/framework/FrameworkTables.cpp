/*
 * Declares the shared tables, one view and their indexes in the single SchemaCatalog instance, and
 * gives the business date table its first row. The declarations only describe the schema;
 * writeFrameworkDefaults runs real statements, so PTARIH must already exist in the database when
 * it is called.
 */
#include "FrameworkTables.h"

#include "Clock.h"
#include "SchemaCatalog.h"
#include "TMorvaneDB.h"

namespace fw {

void registerFrameworkTables() {
    using K = FieldKind;
    SchemaCatalog& c = SchemaCatalog::instance();

    // A table entry gives the name, the key column, the columns with kind and width, then the
    // indexes. This index covers program, section and key name together, the three parts that lead
    // to one VALUESTR.
    c.addTable({"CONFIG",
                "CONFIGID",
                {{"CONFIGID", K::AutoInc},
                 {"PROGNAME", K::String, 50},
                 {"SECTIONSTR", K::String, 200},
                 {"KEYNAME", K::String, 200},
                 {"VALUESTR", K::String, 200}},
                {{"IX_CONFIG_KEY", {"PROGNAME", "SECTIONSTR", "KEYNAME"}}}});

    // USER and TABLE are reserved words in SQL, so statements must write these two columns, like
    // the USER table below, as quoted names.
    c.addTable({"LOG",
                "LOGID",
                {{"LOGID", K::AutoInc},
                 {"TARIH", K::Date},
                 {"SAAT", K::String, 11},
                 {"USER", K::String, 15},
                 {"ISLEM", K::String, 25},
                 {"TABLE", K::String, 15},
                 {"KAYITNO", K::String, 25},
                 {"DEGISIKLIK", K::String, 100},
                 {"ICERIK1", K::Memo}},
                {{"IX_LOG_TARIH", {"TARIH"}}}});
    // The view renames the two reserved column names, so its readers can use KULLANICI and
    // TABLOADI without quoting. It lists its columns one by one: a column added to LOG does not
    // appear here until it is added to this text as well.
    c.addView({"LOGLISTESI", " SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,"
                             "KAYITNO,DEGISIKLIK FROM [LOG] "});

    // SUBEID is a plain Integer, not AutoInc, so it is not declared as numbered by the database.
    // BranchListFilter relies on SUBEID and SUBEKODU to turn branch codes into ids.
    TableDef branches{"SUBELER",
                      "SUBEID",
                      {{"SUBEID", K::Integer}, {"SUBEKODU", K::String, 15}, {"SUBEADI", K::String, 150}}};
    for (const char* name : {"TEL", "FAX", "ADRES1", "ADRES2", "YETKILI", "YAZUNVANI"})
        branches.columns.append({name, K::String, 150});
    for (const char* name :
         {"GENELMUDUR", "MUHASEBE", "SATINALMA", "ONBURO", "COST", "PERSONEL", "ORTAK", "VD", "VDNO"})
        branches.columns.append({name, K::String, 50});
    branches.columns.append({"LOGO", K::Blob});
    // Memo carries no width, so these texts are not bound to the 50 or 150 characters of the
    // columns above.
    for (const char* name : {"HOTELCONNSTR", "PERSONELCONNSTR", "KRVCONNSTR"})
        branches.columns.append({name, K::Memo});
    // The table is handed over only now, after the loops have completed its column list.
    c.addTable(branches);

    // The key is the text column OTEL, which has the same name as the table.
    c.addTable({"OTEL",
                "OTEL",
                {{"OTEL", K::String, 50},
                 {"ODASAYI", K::Integer},
                 {"KISISAYI", K::Integer},
                 {"UNVAN", K::String, 250},
                 {"ADRES", K::String, 250},
                 {"VD", K::String, 30},
                 {"VDNO", K::String, 15},
                 {"YETKILI", K::String, 30},
                 {"TEL", K::String, 20},
                 {"FAX", K::String, 50},
                 {"CEP", K::String, 20},
                 {"OTELADI", K::String, 50}}});

    // Users and rights groups share USER; SIFRESI holds a password hash.
    c.addTable({"USER",
                "USERID",
                {{"USERID", K::AutoInc},
                 {"KODU", K::String, 15},
                 {"ADI", K::String, 30},
                 {"GOREVI", K::String, 15},
                 {"DEPT", K::String, 15},
                 {"SIFRESI", K::String, 255},
                 {"YETKISI", K::SmallInt},
                 {"DIL", K::String, 15},
                 {"GRUBU", K::String, 15},
                 {"SKODU", K::String, 10},
                 {"SUBEID", K::Integer},
                 {"YGRUBU", K::Boolean},
                 {"MODUL1", K::SmallInt}},
                {{"IX_USER_KODU", {"KODU"}}}});
    // A row holds the rights of one code on one form, and the index follows that pair. USERID
    // repeats the key name of USER, but no foreign key is declared here.
    TableDef rights{"USERD",
                    "USERDID",
                    {{"USERDID", K::AutoInc},
                     {"USERID", K::Integer},
                     {"FGRUBU", K::String, 15},
                     {"KODU", K::String, 15},
                     {"FORM", K::String, 50}},
                    {{"IX_USERD_KODU", {"KODU", "FORM"}}}};
    // Each right becomes a Boolean column, stored as SMALLINT 1 or 0. A new right needs only its
    // name in this list.
    for (const char* right : {"LISTE", "EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "DETAY", "RAPOR"})
        rights.columns.append({right, K::Boolean});
    c.addTable(rights);
    // SAAT is a DateTime here but an 11 character text in LOG, so values of the two cannot be
    // compared directly.
    c.addTable({"ERISIM",
                "ERISIMID",
                {{"ERISIMID", K::AutoInc},
                 {"USERID", K::Integer},
                 {"SUBEID", K::Integer},
                 {"TARIH", K::Date},
                 {"SAAT", K::DateTime},
                 {"STATU", K::String, 1}}});

    // Keyed by table name, so each name has at most one SIRANO.
    c.addTable({"SAYACLAR", "TABLENAME", {{"TABLENAME", K::String, 100, true}, {"SIRANO", K::Integer}}});
    c.addTable({"PTARIH", "", {{"TARIH", K::DateTime}}});

    // Currencies and their daily rates: read at start and by pricing, so they live here.
    c.addTable(
        {"DOVIZ", "KODU", {{"KODU", K::String, 5}, {"ADI", K::String, 25}, {"TCMBKODU", K::String, 5}}});
    // KUR1 to KUR4 must keep the names in kColumns of the exchange rate code, which puts them into
    // its SELECT. The index covers the day and currency code that StoredRate searches by.
    c.addTable({"DOVIZISL",
                "DOVIZISLID",
                {{"DOVIZISLID", K::AutoInc},
                 {"TARIH", K::Date},
                 {"KODU", K::String, 5},
                 {"KUR1", K::Float},
                 {"KUR2", K::Float},
                 {"KUR3", K::Float},
                 {"KUR4", K::Float}},
                {{"IX_DOVIZISL_GUN", {"TARIH", "KODU"}, true}}});
}

void writeFrameworkDefaults(TMorvaneDB& db) {
    auto q = db.exec("SELECT COUNT(*) FROM PTARIH");
    // Only an empty table gets a row, so running this again leaves a business date already set
    // untouched. The value is converted as DateTime to match the declared kind of TARIH.
    if (q.next() && q.value(0).toInt() == 0)
        db.exec("INSERT INTO PTARIH (TARIH) VALUES (?)",
                {db.dialect().toDb(Clock::today(), FieldKind::DateTime)});
}

} // namespace fw
