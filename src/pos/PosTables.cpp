/*
 * Describes the point of sale's database in one place: the columns, keys and indexes of its
 * tables, and two views that join open and archived records. registerPosTables hands each
 * definition to the shared SchemaCatalog, from which PosSchemaCheck later takes the fields to
 * open, repair and widen tables. The check and line columns come from helper functions, because an
 * open table, its archive and the view over both must agree on names and order. Larger tables are
 * first built in a local TableDef, extended by loops, and registered once complete.
 */
#include "PosTables.h"

#include "SchemaCatalog.h"

#include <QStringList>

namespace pos {

using fw::ColumnDef;
using fw::IndexDef;
using fw::SchemaCatalog;
using fw::TableDef;
using K = fw::FieldKind;

namespace {

// Columns shared by ADISYON, its archive FISARSIV and the view TUMADS. PosSchemaCheck also repairs
// the archive from the fields of ADISYON, so a column given to one of the tables alone would break
// that match; add it here and both get it.
QList<ColumnDef> checkColumns() {
    // FISCOUNTER is declared Integer and not AutoInc: the writer brings the number. MASANO is 16
    // wide, one more than MASALAR.MASANO with 15, which leaves room for the leading "Z" of a
    // closed check even when the table number uses its full width.
    QList<ColumnDef> c{
        {"FISCOUNTER", K::Integer},
        {"DEPKODU", K::String, 15},
        {"MASANO", K::String, 16},
        {"TARIH", K::Date},
        {"ASAATI", K::DateTime},
        {"KSAATI", K::DateTime},
        {"ODERNO", K::String, 100},
        {"ADISYONNO", K::String, 32},
        {"GARSONKODU", K::String, 5},
        {"YETKILIKODU", K::String, 5},
        {"TUR", K::String, 10},
        {"ODERSERINO", K::String, 3},
        {"MUSTERIID", K::Integer},
        {"MUSTERIKODU", K::String, 30},
        {"MUSTERIADI", K::String, 50},
        {"MUSTERIBAKIYE", K::Float},
        {"INDORAN", K::Float},
        {"INDTOPLAM", K::Float},
        {"SERVISORAN", K::Float},
        {"SERVISTUTAR", K::Float},
        {"TOPLAM", K::Float},
        {"FUNVANI", K::String, 50},
        {"FADRESI1", K::String, 50},
        {"FADRESI2", K::String, 50},
        {"FVD", K::String, 25},
        {"FVDNO", K::String, 25},
        {"KDV", K::Float},
        {"MATRAH", K::Float},
    };
    // Ten columns of one kind, appended after MATRAH. The order of the appends is the order of the
    // columns, here and in the view: 28 from the list above, these 10, then the 22 below make 60.
    for (const char* paid : {"ONAKIT", "OKK", "OTICKET", "OTICKET2", "OTICKET3", "OTICKET4", "OACIK",
                             "YTOPLAM", "ITOPLAM", "DTOPLAM"})
        c.append({paid, K::Float});
    // Checks from handheld terminals can arrive with NULL in MODANO;
    // PosStatements::fixHandheldChecks then writes "T9999" there, so the column has to accept NULL
    // and hold at least those five characters.
    c.append({{"FYAZIYLA", K::String, 80},   {"KISI", K::SmallInt},      {"MKNO", K::Float},
              {"MODANO", K::String, 15},     {"MODAADI", K::String, 50}, {"FISLI", K::Boolean},
              {"STOPLAM", K::Float},         {"YAZCOUNT", K::Integer},   {"KKTURU", K::String, 50},
              {"TICKETTURU", K::String, 50}, {"DIRTY", K::SmallInt},     {"DTURU", K::String, 15},
              {"DOVIZKURU", K::Float},       {"DOVIZTOPLAM", K::Float},  {"FKISINO", K::String, 1},
              {"VPARA", K::Float},           {"HAZIR", K::Boolean},      {"FATURALI", K::Boolean},
              {"SIPDAGITIMID", K::Integer},  {"SECINDID", K::Integer},   {"INDSEBEP", K::String, 50},
              {"FISNO", K::Integer}});
    return c;
}

// Columns shared by the lines of open checks, ADSSATIR, and of archived ones, FSSTRARV. Only the
// kind of the key differs, hence the parameter: AutoInc where lines are created, Integer in the
// archive, where the row is written with a number it already has.
QList<ColumnDef> lineColumns(K key) {
    // FISCOUNTER is Float here but Integer in ADISYON, and statements compare the two directly, so
    // it must hold whole numbers. ProductEntry adds a tap to a stored line only while SIP and YAZ
    // are 0 and ACIKLAMA, INDORAN, INDID and HHOUR are empty or 0; a new column that sets lines
    // apart may need a place in that condition too.
    return {{"COUNTER", key},
            {"FISCOUNTER", K::Float},
            {"URUNKODU", K::String, 30},
            {"ACIKLAMA", K::String, 30},
            {"ADET", K::Float},
            {"BIRIMFIYAT", K::Float},
            {"TUTAR", K::Float},
            {"YAZ", K::Boolean},
            {"SIP", K::Boolean},
            {"GARSONKODU", K::String, 5},
            {"BARKOD", K::String, 25},
            {"H", K::SmallInt},
            {"INDORAN", K::Float},
            {"INDID", K::String, 200},
            {"GGRUP", K::String, 5},
            {"HHOUR", K::Boolean}};
}

// Builds the SELECT of a view over an open table and its archive. With columns X and Y and tables
// A and B it gives "SELECT [X],[Y] FROM [A] UNION ALL SELECT [X],[Y] FROM [B]". Both tables must
// have every column named in `columns`.
QString unionOf(const QString& open, const QString& archive, const QList<ColumnDef>& columns) {
    QStringList names;
    // The brackets quote the names, so that one which is also an SQL word can still be used as a
    // column. Only the name is read; kind and size play no part in the view.
    for (const ColumnDef& c : columns)
        names << "[" + c.name + "]";
    const QString list = names.join(",");
    // A union pairs columns by position, not by name, so both halves use the same list. UNION ALL
    // keeps equal rows, whereas a plain UNION would compare all rows and drop repeats; a record
    // present in both tables therefore shows up twice.
    return "SELECT " + list + " FROM [" + open + "] UNION ALL SELECT " + list + " FROM [" + archive + "]";
}

} // namespace

// Has to run before anything looks a table up in the catalogue: PosSchemaCheck dereferences the
// result of SchemaCatalog::table() without testing it. A definition reads name, key column,
// columns, then indexes; an index may add true for unique and a condition that limits it to some
// rows.
void registerPosTables() {
    SchemaCatalog& c = SchemaCatalog::instance();

    // A table has at most one open check: closed checks carry a leading "Z".
    c.addTable({"ADISYON",
                "FISCOUNTER",
                checkColumns(),
                {{"IX_ADISYON_OPENTABLE", {"DEPKODU", "MASANO"}, true, "SUBSTR(MASANO,1,1) <> 'Z'"},
                 {"IX_ADISYON_TARIH", {"TARIH"}},
                 {"IX_ADISYON_MASA", {"DEPKODU", "MASANO"}}}});
    // Has no unique index on the table number, unlike ADISYON: the archive collects many checks of
    // the same table over time. The date index serves reading by day.
    c.addTable({"FISARSIV", "FISCOUNTER", checkColumns(), {{"IX_FISARSIV_TARIH", {"TARIH"}}}});
    // The index on FISCOUNTER carries the lookups of a check's lines, such as the NOT EXISTS in
    // PosStatements::deleteEmptyChecks and the search for an equal line in ProductEntry. Without
    // it each of them would have to read through the lines of all open checks.
    c.addTable({"ADSSATIR", "COUNTER", lineColumns(K::AutoInc), {{"IX_ADSSATIR_FIS", {"FISCOUNTER"}}}});
    // COUNTER is a plain Integer here, so a line can keep the number it was given in ADSSATIR.
    c.addTable({"FSSTRARV", "COUNTER", lineColumns(K::Integer), {{"IX_FSSTRARV_FIS", {"FISCOUNTER"}}}});
    // The checks a terminal holds open or a poller is printing, and until when.
    c.addTable({"ADSKILIT",
                "FISCOUNTER",
                {{"FISCOUNTER", K::Integer}, {"TERMINAL", K::String, 80}, {"BITIS", K::BigInt}}});
    // Lines whose order ticket began printing and is not yet confirmed (see TicketPrints).
    c.addTable({"SIPBASKI",
                "COUNTER",
                {{"COUNTER", K::Integer},
                 {"FISCOUNTER", K::Integer},
                 {"TERMINAL", K::String, 80},
                 {"BITIS", K::BigInt}}});
    c.addView({"TUMADS", unionOf("ADISYON", "FISARSIV", checkColumns())});
    // Either kind of key would do here, as unionOf takes nothing but the names.
    c.addView({"TUMADSSTR", unionOf("ADSSATIR", "FSSTRARV", lineColumns(K::Integer))});

    // The unique pair of DEPART and MASANO lets table "12" exist once in each department, and
    // makes PosStatements::setTableState and setTablePosition, which address a table by that pair,
    // touch one row at most. STATU holds the numbers of the TableState enum, 0 to 6, so those
    // values must not be renumbered while stored rows use them.
    c.addTable({"MASALAR",
                "MASAID",
                {{"MASAID", K::AutoInc},
                 {"DEPART", K::String, 15},
                 {"MASANO", K::String, 15},
                 {"KISIS", K::SmallInt},
                 {"STATU", K::SmallInt},
                 {"XPOS", K::Integer},
                 {"YPOS", K::Integer}},
                {{"IX_MASALAR_NO", {"DEPART", "MASANO"}, true}}});

    // Kept in a variable because the loops below still add columns. DEPART names this table and is
    // also a column of MASALAR, UFIYAT and INDTANIM, so a statement that joins them should qualify
    // it.
    TableDef departments{"DEPART",
                         "KODU",
                         {{"KODU", K::String, 5},
                          {"ADI", K::String, 15},
                          {"TUR", K::String, 1},
                          {"YI", K::Boolean},
                          {"DEPOY", K::String, 15},
                          {"DEPOI", K::String, 15},
                          {"KDV", K::SmallInt},
                          {"MUHKODU", K::String, 40},
                          {"MUHKODUYIYECEK", K::String, 40},
                          {"MUHKODUICECEK", K::String, 40},
                          {"GRUBU", K::String, 20},
                          {"AI", K::Boolean},
                          {"IND", K::Boolean}}};
    for (const char* s : {"Y1S", "Y1D", "Y2S", "Y2D", "I1S", "I1D", "I2S", "I2D", "D1S", "D1D", "D2S", "D2D"})
        departments.columns.append({s, K::SmallInt});
    for (const char* s : {"ASKTABLENO", "ASKCOVER", "ASKCHECKID", "ASKCARDNO"})
        departments.columns.append({s, K::Float});
    // Registered after both loops, so that the catalogue receives all 13 + 12 + 4 = 29 columns.
    c.addTable(departments);

    // GKODU is 5 wide, as is GARSONKODU in the checks and their lines. A longer waiter code needs
    // all of them widened together.
    c.addTable({"GARSON",
                "GKODU",
                {{"GKODU", K::String, 5},
                 {"GADI", K::String, 25},
                 {"GSIFRE", K::String, 50},
                 {"DEPKODU", K::String, 15}}});

    // ADI4 and ADI5 look like further names but serve as flags: ProductEntry puts a product on the
    // summary menu when ADI4 is '1' and treats it as active when ADI5 is '1', which setAllActive
    // writes for all products at once. HLISTE = 1 puts it on the quick list. KALAN is the stock
    // that PosStatements::changeStock moves with each sale. The indexes serve the menu of one
    // group and the lookup of a scanned barcode.
    c.addTable({"URUN",
                "KODU",
                {{"KODU", K::String, 18},
                 {"ADI", K::String, 45},
                 {"ADI2", K::String, 20},
                 {"ADI3", K::String, 20},
                 {"ADI4", K::String, 20},
                 {"ADI5", K::String, 20},
                 {"GRUP", K::String, 15},
                 {"FIYAT", K::Float},
                 {"MALIYET", K::Float},
                 {"DOVIZ", K::String, 15},
                 {"HYERI", K::SmallInt},
                 {"TURU", K::String, 1},
                 {"GGRUP", K::String, 15},
                 {"KDV", K::String, 15},
                 {"KALAN", K::Float},
                 {"BARKOD", K::String, 30},
                 {"HLISTE", K::Boolean},
                 {"AI", K::Boolean}},
                {{"IX_URUN_GRUP", {"GRUP"}}, {"IX_URUN_BARKOD", {"BARKOD"}}}});
    // A row ties a product to a department. When the menu is limited to priced products,
    // ProductEntry looks here by DEPART, the leading column of the index. The index is not unique,
    // so a pair may occur twice; the menu asks with IN, which still lists such a product once.
    c.addTable({"UFIYAT",
                "UFIYATID",
                {{"UFIYATID", K::AutoInc},
                 {"DEPART", K::String, 15},
                 {"URUN", K::String, 18},
                 {"FIYAT", K::Float},
                 {"DOVIZK", K::String, 15}},
                {{"IX_UFIYAT_URUN", {"DEPART", "URUN"}}}});
    // ProductEntry matches KODU with URUN.GRUP; both are 15 wide and should stay equal.
    c.addTable({"URUNGRUP", "KODU", {{"KODU", K::String, 15}, {"ADI", K::String, 50}}});
    c.addTable({"GELIRGRUP", "KODU", {{"KODU", K::String, 5}, {"ADI", K::String, 50}}});
    // ProductEntry::groups reads one row from here before it offers the quick list and the entry
    // for all products: while this table is empty, neither appears.
    c.addTable({"STOKGRUP", "KODU", {{"KODU", K::String, 15}, {"ADI", K::String, 50}}});
    c.addTable(
        {"OZELLIK",
         "OZELLIKID",
         {{"OZELLIKID", K::AutoInc}, {"KODU", K::String, 30}, {"ADI", K::String, 30}, {"FIYATI", K::Float}}});
    // Delivery runs: the checks one courier takes out in one trip (ADISYON.SIPDAGITIMID). A courier has at
    // most one run out (no return time) at a time.
    c.addTable({"SIPDAGITIM",
                "SIPDAGITIMID",
                {{"SIPDAGITIMID", K::AutoInc},
                 {"GKODU", K::String, 15},
                 {"TARIH", K::DateTime},
                 {"BASSAAT", K::DateTime},
                 {"BASKM", K::Float},
                 {"BITISSAAT", K::DateTime},
                 {"BITISKM", K::Float},
                 {"TOPLAM", K::Float},
                 {"ACIKLAMA", K::String, 50},
                 {"ARACNO", K::String, 20}},
                {{"IX_SIPDAGITIM_OUT", {"GKODU"}, true, "BITISSAAT IS NULL AND GKODU <> ''"}}});
    // The calls the caller-ID device reported, and the phone book.
    c.addTable({"CALLS",
                "CALLID",
                {{"CALLID", K::AutoInc},
                 {"TEL", K::String, 25},
                 {"TARIH", K::DateTime},
                 {"SAAT", K::DateTime},
                 {"YETKILI", K::String, 15},
                 {"ACIKLAMA", K::String, 100},
                 {"REHBERID", K::Integer},
                 {"FISCOUNTER", K::Integer}}});
    // Built in steps like the departments: 17 columns here, then 4, 4, 3 and 6, which makes 34.
    // The column NOT bears the name of an SQL operator, so a handwritten statement has to quote
    // it; NOTLAR further down is a separate column.
    TableDef phoneBook{"REHBER",
                       "COUNTER",
                       {{"COUNTER", K::AutoInc},
                        {"ADISOYADI", K::String, 50},
                        {"DYERI", K::String, 15},
                        {"BABAADI", K::String, 15},
                        {"DTARIHI", K::DateTime},
                        {"CINSIYETI", K::String, 10}, // wide enough for the choices of Cins.txt
                        {"YAZISMA", K::String, 5},    // "EV", "IS" or "EMAIL"
                        {"NOT", K::String, 1500},
                        {"FIRMA", K::String, 100},
                        {"ISADRES", K::String, 55},
                        {"ISADRES2", K::String, 40},
                        {"ISADRES3", K::String, 20},
                        {"ISPKODU", K::String, 7},
                        {"VD", K::String, 25},
                        {"VDNO", K::String, 15},
                        {"EMAIL", K::String, 50},
                        {"ISTEL", K::String, 20}}};
    // These numbers are 14 wide, against 20 for ISTEL and 25 for CALLS.TEL, so code that copies a
    // number over from there has to mind the length.
    for (const char* tel : {"ISTEL2", "ISTEL3", "ISFAXNO", "CEPTEL"})
        phoneBook.columns.append({tel, K::String, 14});
    phoneBook.columns.append({{"EVADRES", K::String, 40},
                              {"EVADRES2", K::String, 40},
                              {"EVADRES3", K::String, 20},
                              {"EVPKODU", K::String, 7}});
    for (const char* tel : {"EVTEL", "EVFAX", "ARACTEL"})
        phoneBook.columns.append({tel, K::String, 14});
    // OzelKod1 and OzelKod2 are the only names here in mixed case. PostgreSQL tells upper from
    // lower case in quoted names, so keep this spelling in statements.
    phoneBook.columns.append({{"GRUBU", K::String, 10},
                              {"GOREVI", K::String, 15},
                              {"NOTLAR", K::String, 255},
                              {"WEB", K::String, 100},
                              {"OzelKod1", K::String, 15},
                              {"OzelKod2", K::String, 15}});
    c.addTable(phoneBook);

    // The restaurants of the house that take bookings, their tables and the bookings.
    TableDef restaurants{"RESTTANIM",
                         "RESTID",
                         {{"RESTID", K::Integer},
                          {"RESTADI", K::String, 50},
                          {"TKISI", K::Integer},
                          {"TMASA", K::Integer},
                          {"AKTIF", K::Integer},
                          {"KAPALIGUN", K::Integer},
                          {"SIRA", K::Integer},
                          {"CCKKABUL", K::Integer}}};
    // Qt counts differently: QDate::dayOfWeek() gives 1 for Monday and 7 for Sunday. The column
    // number is therefore dayOfWeek % 7 + 1: Sunday 7 gives 1, Monday 1 gives 2, Saturday 6 gives
    // 7.
    for (int day = 1; day <= 7; ++day) // MENU1 Sunday … MENU7 Saturday
        restaurants.columns.append({QString("MENU%1").arg(day), K::String, 200});
    c.addTable(restaurants);
    // Separate from MASALAR, the table plan of the sale. A number is unique within its SALONID, so
    // "12" may occur once under each.
    c.addTable({"RESTMASA",
                "RESTMASAID",
                {{"RESTMASAID", K::AutoInc},
                 {"SALONID", K::Integer},
                 {"MASANO", K::String, 20},
                 {"KISIS", K::Integer},
                 {"XPOS", K::Integer},
                 {"YPOS", K::Integer}},
                {{"IX_RESTMASA_NO", {"SALONID", "MASANO"}, true}}});
    // The first index serves the bookings of one restaurant by date, the second those of one stay.
    // TARIH is a DateTime, so comparing it for equality with a day finds only rows stored with the
    // time 00:00; a range from that day to the next finds them all.
    c.addTable({"RESTREZERV",
                "RESTREZID",
                {{"RESTREZID", K::Integer},
                 {"TARIH", K::DateTime},
                 {"MASA", K::String, 50},
                 {"SAAT", K::DateTime},
                 {"SAATBITIS", K::DateTime},
                 {"KNO", K::Integer},
                 {"CARIID", K::Integer},
                 {"ADISOYADI", K::String, 50},
                 {"KISI", K::Integer},
                 {"CCK", K::Integer},
                 {"NOTU", K::String, 255},
                 {"ITARIHI", K::DateTime},
                 {"YETKILI", K::String, 50},
                 {"RESTID", K::Integer},
                 {"ACENTA", K::String, 50},
                 {"TEL", K::String, 30},
                 {"DURUM", K::String, 15}},
                {{"IX_RESTREZERV_GUN", {"RESTID", "TARIH"}}, {"IX_RESTREZERV_KNO", {"KNO"}}}});

    // Tables of the hotel's front office and of the customers, as far as the
    // point of sale reads and writes them.
    TableDef stays{"CIN", "KNO", {{"KNO", K::Integer}, {"ODANO", K::String, 10}}};
    // Two loops instead of one keep the columns in the order MADI1 to MADI5, then MKARTNO1 to
    // MKARTNO5; a single loop would interleave them.
    for (int i = 1; i <= 5; ++i)
        stays.columns.append({QString("MADI%1").arg(i), K::String, 50});
    for (int i = 1; i <= 5; ++i)
        stays.columns.append({QString("MKARTNO%1").arg(i), K::String, 30});
    stays.columns.append(
        {{"KONAKLAMA", K::String, 10}, {"AUTHCODE", K::String, 10}, {"HLIMITI", K::Float},
         {"FOLYOIND", K::Float},       {"PAN", K::String, 10},      {"ACENTA", K::String, 50},
         {"GRUP", K::String, 50},      {"EK1", K::String, 50},      {"EK2", K::String, 50},
         {"ODANOTU", K::String, 200},  {"CITARIHI", K::Date},       {"COUTTARIHI", K::Date},
         {"COSAATI", K::DateTime},     {"KISI", K::SmallInt},       {"COCUK", K::SmallInt},
         {"COCUK2", K::SmallInt},      {"EK", K::SmallInt}, // extra beds: adults too for a restaurant booking
         {"CCTYPE", K::String, 20},    {"RGUEST", K::Integer},      {"MUYRUK1", K::String, 30}});
    // PosStatements::cashAccountKno looks for the stay with ODANO 'T9999' this way. The index is
    // not unique, as one room can appear in many stays.
    stays.indexes.append(IndexDef{"IX_CIN_ODANO", {"ODANO"}});
    c.addTable(stays);
    // The hotel's guest profiles (members) and the front office's pick lists the discount rules name.
    c.addTable({"MISAFIR",
                "MID",
                {{"MID", K::AutoInc},
                 {"ADI", K::String, 50},
                 {"KARTNO", K::String, 25},
                 {"INDORAN", K::Float},
                 {"GRUBU", K::String, 15},
                 {"GELISSAYISI", K::SmallInt}},
                {{"IX_MISAFIR_ADI", {"ADI"}}, {"IX_MISAFIR_KARTNO", {"KARTNO"}}}});
    // Four pick lists of the same shape, keyed by code. ACENTA is also a column of CIN, RESTREZERV
    // and INDTANIM, so qualify the name where they are joined.
    for (const char* list : {"ACENTA", "REZKAYNAK", "MISGRUP", "REZGRUP"})
        c.addTable({list, "KODU", {{"KODU", K::String, 20}, {"ADI", K::String, 50}}});
    // The discount rules: who gets which line discount on which revenue groups, days and hours.
    c.addTable({"INDTANIM",
                "INDID",
                {{"INDID", K::AutoInc},
                 {"INDADI", K::String, 50},
                 {"ACIKLAMA", K::String, 100},
                 {"BASTARIH", K::DateTime},
                 {"SONTARIH", K::DateTime},
                 {"SAAT1", K::DateTime},
                 {"SAAT2", K::DateTime},
                 {"INDORAN", K::Float},
                 {"ONCELIGI", K::Integer},
                 {"DEPART", K::String, 255},
                 {"URUNGRUBU", K::String, 255},
                 {"MISGRUBU", K::String, 255},
                 {"REZGRUBU", K::String, 255},
                 {"ACENTA", K::String, 255},
                 {"KAYNAK", K::String, 255},
                 {"GELISS", K::Integer},
                 {"MINGELISS", K::Integer},
                 {"POSIND", K::Integer}}});
    // PosSchemaCheck passes this table to widenColumns together with ADISYON and FISARSIV, which
    // is how a larger size given here reaches a database that already exists. The column ADISYON
    // shares its name with the table of open checks.
    c.addTable({"FOLYOISL",
                "FOLYOISLID",
                {{"FOLYOISLID", K::AutoInc},
                 {"GELIRGRUBU", K::String, 5},
                 {"FOLYONO", K::String, 20},
                 {"DEPT", K::String, 15},
                 {"BORC", K::Float},
                 {"DOVIZTUTAR", K::Float},
                 {"DOVIZKODU", K::String, 5},
                 {"INDTUTAR", K::Float},
                 {"IADE", K::String, 1},
                 {"TARIH", K::Date},
                 {"ADISYON", K::Float},
                 {"KISINO", K::String, 1},
                 {"SAAT", K::DateTime},
                 {"YIYECEK", K::Float},
                 {"ICECEK", K::Float},
                 {"YETKILI", K::String, 15},
                 {"ENO", K::String, 32}},
                {{"IX_FOLYOISL_FOLYO", {"FOLYONO"}}}});
    // The front office's staff accounts, their transactions and the persons of a stay.
    c.addTable({"PERSONEL",
                "KODU",
                {{"KODU", K::String, 15},
                 {"ADISOYADI", K::String, 50},
                 {"KARTNO", K::String, 30},
                 {"KARTTURU", K::String, 15},
                 {"INDORAN", K::Float},
                 {"KREDILIMITI", K::Float}}});
    // KODU repeats for every transaction of an account, so it is indexed but not unique; its width
    // of 15 equals that of PERSONEL.KODU.
    c.addTable({"PERSISL",
                "COUNTER",
                {{"COUNTER", K::AutoInc},
                 {"DEPT", K::String, 15},
                 {"TARIH", K::Date},
                 {"KODU", K::String, 15},
                 {"BORC", K::Float},
                 {"ACOUNTER", K::Float},
                 {"YIYECEK", K::Float},
                 {"ICECEK", K::Float},
                 {"ENO", K::String, 32},
                 {"YETKILI", K::String, 15}},
                {{"IX_PERSISL_KODU", {"KODU"}}}});
    // One row per person, so a stay can have more people here than the five name columns of CIN
    // hold.
    c.addTable({"REZKISI",
                "COUNTER",
                {{"COUNTER", K::AutoInc}, {"KNO", K::Integer}, {"ADI", K::String, 50}},
                {{"IX_REZKISI_KNO", {"KNO"}}}});
    // Returned lines, recipes and stock items: read by the X report (the Z books consumption from them).
    c.addTable({"ADSIADE",
                "COUNTER",
                {{"COUNTER", K::AutoInc},
                 {"FISCOUNTER", K::Integer},
                 {"URUNKODU", K::String, 30},
                 {"ADET", K::Float},
                 {"BIRIMFIYAT", K::Float}},
                {{"IX_ADSIADE_FIS", {"FISCOUNTER"}}}});
    // A product takes one row for each stock item in its recipe: with three ingredients, URUNKODU
    // occurs three times. STOKKODU has the width of STOK.KODU, 15.
    c.addTable({"RECETE",
                "COUNTER",
                {{"COUNTER", K::AutoInc},
                 {"URUNKODU", K::String, 30},
                 {"STOKKODU", K::String, 15},
                 {"ORAN", K::Float}},
                {{"IX_RECETE_URUN", {"URUNKODU"}}}});
    c.addTable({"STOK", "KODU", {{"KODU", K::String, 15}, {"ADI", K::String, 40}, {"SONALISF", K::Float}}});
    // Stock movements the end of day books (the stock system's own tables, as far as the Z writes them):
    // a voucher per kind of check and store, and its lines. The voucher number repeats across days, so
    // both tables carry a key of their own.
    c.addTable({"URUNISL",
                "URUNISLID",
                {{"URUNISLID", K::AutoInc},
                 {"KODU", K::String, 30},
                 {"TARIH", K::Date},
                 {"SAAT", K::DateTime},
                 {"CDEPART", K::String, 15},
                 {"ISLEMTURU", K::String, 10},
                 {"ADET", K::Float},
                 {"FIYAT", K::Float},
                 {"FISCOUNTER", K::Integer},
                 {"SDEPART", K::String, 15},
                 {"PKODU", K::String, 15}},
                {{"IX_URUNISL_FIS", {"FISCOUNTER"}}}});
    // COUNTER is the voucher number here and not the key, unlike in ADSSATIR or REHBER. Voucher 1
    // of one day and voucher 1 of the next are two rows with different URUNFISID, so look a
    // voucher up by TARIH and COUNTER together, in the order of the index.
    c.addTable({"URUNFIS",
                "URUNFISID",
                {{"URUNFISID", K::AutoInc},
                 {"COUNTER", K::Integer},
                 {"TARIH", K::Date},
                 {"ISLEMTURU", K::String, 10},
                 {"SAAT", K::DateTime},
                 {"CDEPART", K::String, 15},
                 {"TOPLAM", K::Float},
                 {"YETKILI", K::String, 5},
                 {"SDEPART", K::String, 15}},
                {{"IX_URUNFIS_NO", {"TARIH", "COUNTER"}}}});
    // With integration mode "1" PosSchemaCheck repairs this table and MUSTISL without asking when
    // they do not open. INDORAN is a SmallInt and takes whole numbers only: a rate of 12.5 fits
    // ADISYON.INDORAN, a Float, but not this column.
    c.addTable({"MUSTERI",
                "MUSTERIID",
                {{"MUSTERIID", K::Integer},   {"KODU", K::String, 25},   {"UNVAN", K::String, 50},
                 {"ADRES1", K::String, 50},   {"ADRES2", K::String, 50}, {"VD", K::String, 25},
                 {"VDNO", K::String, 25},     {"TEL", K::String, 25},    {"FAX", K::String, 25},
                 {"DIGERTEL", K::String, 50}, {"EMAIL", K::String, 25},  {"NOTE", K::String, 100},
                 {"INDORAN", K::SmallInt},    {"TUR", K::String, 10},    {"HLIMITI", K::Float},
                 {"GRUBU", K::String, 50},    {"BAS", K::DateTime},      {"BITIS", K::DateTime},
                 {"IPTAL", K::Boolean},       {"KARTNO", K::String, 50}, {"OSEKLI", K::String, 10},
                 {"ODEME", K::Float},         {"EK1", K::String, 100},   {"EK2", K::String, 100},
                 {"EKN1", K::Integer},        {"EKN2", K::Integer},      {"BAKIYE", K::Float}}});
    // A row carries both the customer's KODU and MUSTERIID, but only MUSTERIID is indexed; a
    // search by KODU alone has no index to use. Several rows per customer are normal, so the index
    // is not unique.
    c.addTable({"MUSTISL",
                "COUNTER",
                {{"COUNTER", K::AutoInc},
                 {"KODU", K::String, 25},
                 {"MUSTERIID", K::Integer},
                 {"TARIH", K::Date},
                 {"SAAT", K::DateTime},
                 {"DEPT", K::String, 15},
                 {"ACOUNTER", K::Float},
                 {"ENO", K::String, 25},
                 {"BORC", K::Float},
                 {"ALACAK", K::Float},
                 {"DBORC", K::Float},
                 {"DALACAK", K::Float},
                 {"YETKILI", K::String, 15},
                 {"OSEKLI", K::String, 15}},
                {{"IX_MUSTISL_MUSTERI", {"MUSTERIID"}}}});
}

} // namespace pos
