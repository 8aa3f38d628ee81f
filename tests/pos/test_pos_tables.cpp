// The point-of-sale tables: declarations on both engines, the one-open-check
// rule, default rows, the schema check and the core's own statements.
#include "Errors.h"
#include "Parameters.h"
#include "PosDefaults.h"
#include "PosSchemaCheck.h"
#include "PosStatements.h"
#include "PosTables.h"
#include "Queries.h"
#include "SchemaCatalog.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using testsupport::TestDatabase;

namespace {

// Exercises the point-of-sale tables on a real test database and checks the outcome by reading
// rows back with SQL. Every test builds its own TestDatabase first, because RunSQL, SqlLookup,
// WriteParam and the pos functions are given no connection and work on the current one. Yes-or-no
// questions are answered through t.ui().enqueue, so an answer has to be queued before the call
// that asks.
int count(const QString& sql, const QVariantList& values = {}) {
    return SqlLookup(sql, values).toInt();
}

// The connection is a parameter so that a test can insert as a second terminal. A refused insert
// reaches the caller as a DatabaseError.
void openCheck(TMorvaneDB& db, int key, const QString& department, const QString& table) {
    db.exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (?,?,?)", {key, department, table});
}

} // namespace

class TestPosTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void everyTableExists() {
        TestDatabase t;
        for (const char* table : {"ADISYON", "ADSSATIR", "MASALAR", "DEPART", "GARSON", "URUN", "UFIYAT",
                                  "URUNGRUP", "GELIRGRUP", "STOKGRUP", "OZELLIK", "SIPDAGITIM", "FISARSIV",
                                  "FSSTRARV", "TUMADS", "TUMADSSTR", "SAYACLAR", "PTARIH"})
            QVERIFY2(t.db().objectExists(table), table);
        QCOMPARE(t.db().columnsOf("FISARSIV"), t.db().columnsOf("ADISYON"));
        // A 15-character table number and the closing "Z" fit.
        const QString longest(15, '9');
        openCheck(t.db(), 1, "01", longest);
        QVERIFY(RunSQL("UPDATE ADISYON SET MASANO=? WHERE FISCOUNTER=1", {"Z" + longest}).ok());
        // TUMADS is a view, so this also shows that the 16 characters come through it uncut.
        QCOMPARE(SqlLookup("SELECT MASANO FROM TUMADS"), "Z" + longest);
    }

    void oneOpenCheckPerTable() {
        TestDatabase t;
        TMorvaneDB second; // another terminal on the same database
        // Both connections point at the same database, so the refusal below must come from the
        // database and not from something one connection remembers.
        second.setTarget(t.db().target());
        openCheck(t.db(), 1, "01", "5");
        try {
            openCheck(second, 2, "01", "5");
            QFAIL("a second open check was accepted");
        } catch (const DatabaseError& e) {
            // Tells the one-open-check rule apart from other database errors, such as a missing
            // column, which would throw as well.
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.code + " " + e.message));
        }
        openCheck(second, 3, "02", "5"); // another department's table 5
        RunSQL("UPDATE ADISYON SET MASANO='Z5' WHERE FISCOUNTER=1");
        openCheck(second, 4, "01", "5"); // the closed check no longer holds the table
        // Checks 1 and 4 now share department 01 and number Z5, so the rule must leave closed
        // numbers out.
        RunSQL("UPDATE ADISYON SET MASANO='Z5' WHERE FISCOUNTER=4");
        QCOMPARE(count("SELECT COUNT(*) FROM ADISYON WHERE MASANO='Z5'"), 2);
    }

    void defaultDepartmentsOnce() {
        TestDatabase t;
        QVERIFY(PosDefaults::fillEmptyDepartments());
        // False means that nothing was filled in: the four rows of the first call are still there
        // and must not be doubled.
        QVERIFY(!PosDefaults::fillEmptyDepartments());
        QCOMPARE(count("SELECT COUNT(*) FROM DEPART"), 4);
        QCOMPARE(count("SELECT COUNT(*) FROM DEPART WHERE YI<>0"), 4);
        QCOMPARE(SqlLookup("SELECT ADI FROM DEPART WHERE KODU='03'"), QString("LOBBY BAR"));
    }

    void defaultWaitersOnlyWhenAsked() {
        TestDatabase t;
        WriteParam("Acılıs", "Acılısta Departman ve Garson Sor", "0");
        // The waiter table is empty here, so it is the option alone that holds the defaults back.
        QVERIFY(!PosDefaults::fillEmptyWaiters());
        WriteParam("Acılıs", "Acılısta Departman ve Garson Sor", "1");
        WriteParam("Garson", "Varsayılan Garson Kart Kodu", "741");
        QVERIFY(PosDefaults::fillEmptyWaiters());
        QVERIFY(!PosDefaults::fillEmptyWaiters());
        QCOMPARE(count("SELECT COUNT(*) FROM GARSON WHERE GSIFRE='741'"), 2);
        QCOMPARE(SqlLookup("SELECT GADI FROM GARSON WHERE GKODU='02'"), QString("VELI"));
    }

    void schemaCheckRepairsMissingColumns() {
        TestDatabase t;
        // The views go first, since PostgreSQL refuses to drop a column that a view still reads.
        for (const char* view : {"TUMADS", "TUMADSSTR"})
            t.db().execRaw(QString("DROP VIEW ") + view);
        for (const char* table : {"ADISYON", "FISARSIV"})
            t.db().execRaw(QString("ALTER TABLE ") + table + " DROP COLUMN FISNO");
        t.ui().enqueue(false); // "Adisyon  Table Açılamadı …": no
        PosSchemaCheck::run("0");
        QVERIFY(
            t.ui()
                .texts("question")
                .first()
                .endsWith(" : Adisyon  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?"));
        QVERIFY(!t.db().columnsOf("ADISYON").contains("FISNO"));
        QVERIFY(t.db().columnsOf("FISARSIV").contains("FISNO")); // the archive is extended all the same
        t.ui().enqueue(true);
        PosSchemaCheck::run("0");
        QVERIFY(t.db().columnsOf("ADISYON").contains("FISNO"));
        // Forgets the questions of the first two runs, so that the empty list below speaks for the
        // third run alone.
        t.ui().clear();
        PosSchemaCheck::run("0");
        QVERIFY(t.ui().texts("question").isEmpty());
        // The default is an empty text, so "1" proves that the check stored its marker.
        QCOMPARE(ReadParam("Sistem", "33082007 tarihli guncelleme yapildi", ""), QString("1"));
    }

    void customerTablesRepairedWithoutAsking() {
        TestDatabase t;
        t.db().execRaw("DROP TABLE MUSTERI");
        PosSchemaCheck::run("1");
        QVERIFY(t.ui().texts("question").isEmpty());
        QVERIFY(t.db().columnsOf("MUSTERI").contains("UNVAN"));
    }

    void coreStatements() {
        TestDatabase t;
        // The doubled quote is SQL's way to write one quote, so the stored table number is
        // O'Brien. The calls below must pass it on without breaking their statements.
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES ('01','O''Brien',0)");
        QVERIFY(PosStatements::setTableState("01", "O'Brien", TableState::CheckPrinted));
        QVERIFY(PosStatements::setTablePosition("01", "O'Brien", 120, 80));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO=?", {"O'Brien"}), QString("2"));
        QCOMPARE(SqlLookup("SELECT XPOS FROM MASALAR WHERE MASANO=?", {"O'Brien"}), QString("120"));

        RunSQL("INSERT INTO URUN (KODU,ADI) VALUES ('A01','ADANA')");
        PosStatements::changeStock("A01", -2);
        PosStatements::changeStock("A01", 0.5);
        // The new product starts at 0, and -2 + 0.5 gives -1.5: changes add up, and stock may fall
        // below zero.
        QCOMPARE(SqlLookupFloat("SELECT KALAN FROM URUN WHERE KODU='A01'"), -1.5);

        openCheck(t.db(), 1, "01", "1");
        openCheck(t.db(), 2, "01", "2");
        openCheck(t.db(), 3, "02", "1");
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT) VALUES (2,'A01',1,380)");
        // Check 1 is the only match: check 2 has a line, and check 3 is empty but belongs to
        // department 02.
        QCOMPARE(PosStatements::deleteEmptyChecks("DEPKODU=?", {"01"}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ADISYON"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=1"), 0);

        QVERIFY(PosStatements::fixHandheldChecks());
        QCOMPARE(count("SELECT COUNT(*) FROM ADISYON WHERE MUSTERIKODU='T9999' AND MODANO='T9999'"), 2);

        // Without a CIN row for T9999 the answer is T9999 itself; once the row exists, its KNO is
        // returned.
        QCOMPARE(PosStatements::cashAccountKno(), QString("T9999"));
        RunSQL("INSERT INTO CIN (KNO,ODANO) VALUES (4711,'T9999')");
        QCOMPARE(PosStatements::cashAccountKno(), QString("4711"));
    }
};

QTEST_GUILESS_MAIN(TestPosTables)
#include "test_pos_tables.moc"
