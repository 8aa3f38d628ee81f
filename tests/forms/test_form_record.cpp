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

    // " &Sil" of three selected rows: one refused by the database keeps all three, in the table and
    // in the list; a row another table refers to is refused in the form's words.
    void deleteAllOrNothing() {
        TestDatabase t;
        RunSQL("INSERT INTO DOVIZ (KODU,ADI) VALUES ('C1','BİR'),('C2','İKİ'),('C3','ÜÇ')");
        TDDSet set;
        set.eTableName = "DOVIZ";
        set.eFilter = "KODU LIKE 'C%'";
        set.eOrder = "KODU";
        set.open();
        QCOMPARE(set.recordCount(), 3);
        t.refuse("DOVIZ", "DELETE", "OLD.KODU = 'C2'");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, FormRecord::deleteRows(set, {0, 1, 2}));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU LIKE 'C%'"), QString("3"));
        QCOMPARE(set.recordCount(), 3);
        t.allow("DOVIZ", "DELETE");

        if (TestDatabase::engine() == Engine::SQLite)
            t.db().execRaw("PRAGMA foreign_keys = ON");
        t.db().execRaw("CREATE TABLE FKCOCUK (KODU VARCHAR(10) REFERENCES DOVIZ (KODU))");
        RunSQL("INSERT INTO FKCOCUK (KODU) VALUES ('C3')");
        try {
            FormRecord::deleteRows(set, {0, 2});
            QFAIL("deleted a row another table refers to");
        } catch (const ValidationError& e) {
            QVERIFY2(e.message.startsWith("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor!"),
                     qPrintable(e.message));
            if (TestDatabase::engine() == Engine::PostgreSQL)
                QVERIFY(e.message.endsWith(" İlişkili tablo: FKCOCUK"));
        }
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU LIKE 'C%'"), QString("3"));
        FormRecord::deleteRows(set, {0, 1});
        QCOMPARE(SqlLookup("SELECT KODU FROM DOVIZ WHERE KODU LIKE 'C%'"), QString("C3"));
        QCOMPARE(set.recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFormRecord)
#include "test_form_record.moc"
