// "Ç&oğalt" on a real table: the copy leaves keys named like an ID, auto numbers, passwords, card codes
// and empty values out, and the copy saves as a record of its own.
#include "FormRecord.h"
#include "InstallFolder.h"
#include "Queries.h"
#include "RecordTemplate.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using forms::FormRecord;
using testsupport::TestDatabase;
using K = fw::FieldKind;

class TestFormRecord : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void copy() {
        TestDatabase t;
        TableDef def{"CARIDENEME",
                     "CARIID",
                     {{"CARIID", K::Integer},
                      {"KAYITOTOID", K::Integer},
                      {"KODU", K::String, 20},
                      {"ADI", K::String, 40},
                      {"NOTU", K::String, 40},
                      {"GSIFRE", K::String, 60},
                      {"KARTKODU", K::String, 20},
                      {"LIMITI", K::Float}},
                     {}};
        SchemaCatalog::instance().addTable(def);
        SchemaSteps::ensureTable(t.db(), def);
        RunSQL("INSERT INTO CARIDENEME (CARIID,KAYITOTOID,KODU,ADI,NOTU,GSIFRE,KARTKODU,LIMITI) VALUES "
               "(7,70,'C7','DENİZ','','x','K7',250)");
        TDDSet set;
        set.eTableName = "CARIDENEME";
        set.open();
        FormRecord::cloneCurrent(set);
        set.setValue("CARIID", 8);
        set.setValue("KODU", "C8");
        set.post();
        QCOMPARE(SqlLookup("SELECT COALESCE(CAST(KAYITOTOID AS VARCHAR(10)),'-') || '/' || ADI || '/' || "
                           "COALESCE(GSIFRE,'-') || '/' || COALESCE(KARTKODU,'-') || '/' || LIMITI FROM "
                           "CARIDENEME WHERE CARIID=8")
                     .replace(".0", ""),
                 QString("-/DENİZ/-/-/250"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM CARIDENEME"), QString("2"));

        // Its record print when none is designed: every field but the secret ones.
        QVERIFY(forms::RecordTemplate::ensure("FCariDen", {"KODU", "ADI", "GSIFRE", "KARTKODU"}));
        QFile file(InstallFolder::path("Tsr/FCariDen.Rpf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("KODU                 : [KODU]\r\nADI                  : [ADI]\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFormRecord)
#include "test_form_record.moc"
