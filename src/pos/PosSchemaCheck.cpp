#include "PosSchemaCheck.h"

#include "CheckHolds.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TicketPrints.h"

namespace pos {

using namespace fw;

namespace {

// Opens the table's first row through a dataset declared from the catalogue;
// true when it opened.
bool opens(TDDSet& data, QString* error) {
    try {
        data.open();
        return true;
    } catch (const DatabaseError& e) {
        *error = e.message;
        return false;
    }
}

void prepare(TDDSet& data, const QString& table, const QString& fieldsOf) {
    data.eTableName = table;
    data.eTop = "1";
    data.addFieldsOf(*SchemaCatalog::instance().table(fieldsOf));
}

void checkTable(const QString& table, const QString& question) {
    TDDSet data;
    prepare(data, table, table);
    QString error;
    if (!opens(data, &error) && AskYesNo(error + question))
        SchemaSteps::RepairTable(data);
    data.close();
}

} // namespace

void PosSchemaCheck::run(const QString& integrationMode) {
    if (ReadParam("Sistem", "33082007 tarihli guncelleme yapildi", "0") == "0") {
        try {
            SchemaSteps::ensureTable(FSDM->DB, *SchemaCatalog::instance().table("SIPDAGITIM"));
            WriteParam("Sistem", "33082007 tarihli guncelleme yapildi", "1");
        } catch (const DatabaseError& e) {
            SetStatusText(e.message, 0);
        }
    }

    try {
        // Installations older than the check holds and the ticket marks get their tables here,
        // and the check columns that were widened (check numbers, the merge note) grow.
        CheckHolds::ensureTable();
        TicketPrints::ensureTable();
        // Delivery: the runs' columns and their one-open-run-per-courier index, the calls and the phone book.
        SchemaSteps::EnsureTableOnce("SIPDAGITIM Tablosu Guncellendi", "SIPDAGITIM");
        SchemaSteps::EnsureTableOnce("CALLS Tablosu Yaratildi", "CALLS");
        SchemaSteps::EnsureTableOnce("REHBER Tablosu Yaratildi", "REHBER");
        for (const char* checks : {"ADISYON", "FISARSIV", "FOLYOISL"})
            SchemaSteps::widenColumns(FSDM->DB, *SchemaCatalog::instance().table(checks));
    } catch (const DatabaseError& e) {
        SetStatusText(e.message, 0);
    }

    checkTable("ADISYON", " : Adisyon  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?");
    {
        // The archive follows the check table whatever the answer above.
        TDDSet archive;
        prepare(archive, "FISARSIV", "ADISYON");
        archive.eFilter = "1=0 ";
        SchemaSteps::RepairTable(archive);
        archive.close();
    }
    checkTable("ADSSATIR", " : AdsSatır Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?");
    checkTable("MASALAR", " : Masa Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?");

    if (integrationMode == "1") {
        for (const QString table : {"MUSTERI", "MUSTISL"}) {
            TDDSet data;
            prepare(data, table, table);
            QString error;
            if (!opens(data, &error))
                SchemaSteps::RepairTable(data, false);
        }
    }
}

} // namespace pos
