// The query helpers: statement kinds, error reporting, results that survive nested calls.
#include "AppContext.h"
#include "Clock.h"
#include "Errors.h"
#include "IniFile.h"
#include "Parameters.h"
#include "Queries.h"
#include "TestDatabase.h"

#include <QDir>
#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

class TestQueries : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void selectAndCommand() {
        TestDatabase t;
        QVERIFY(RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'A','Merkez')").ok());
        QueryResult r = RunSQL("SELECT SUBEKODU, SUBEADI FROM SUBELER");
        QVERIFY(r.hasRows());
        QCOMPARE(r->asString("SUBEADI"), QString("Merkez"));
        // A lower-case select is a command: it runs and gives no rows.
        r = RunSQL("select SUBEKODU from SUBELER");
        QVERIFY(r.ok());
        QVERIFY(!r.hasRows());
        QVERIFY(RunSQL("  SELECT 1 AS X").hasRows());
        QVERIFY(!Queries::isQueryText("   SELECT 1"));
    }

    // A timed helper's statement stops at the setting's limit, on both engines; RunSQL5 has no
    // limit, even right after a timed statement on the same connection.
    void statementTimeouts() {
        TestDatabase t;
        WriteParam("Raporlar", "Zaman Asimi Suresi", "1");
        const bool pg = t.db().dialect().isPostgres();
        const QString endless = pg ? "SELECT pg_sleep(30) AS X"
                                   : "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X+1 FROM C WHERE "
                                     "X<2000000000) SELECT COUNT(*) AS N FROM C";
        QVERIFY(!RunSQL(endless).ok());
        QVERIFY(!t.ui().texts("error").isEmpty());
        if (pg) {
            QVERIFY(RunSQL5("SELECT pg_sleep(1.5) AS X").ok());
            QVERIFY(!RunSQL2("SELECT pg_sleep(30) AS X").ok());
            // A limit set inside a transaction that is rolled back is set again next time.
            QVERIFY(RunSQL5("SELECT 1 AS X").ok()); // the session has no limit
            {
                Transaction undone(t.db());
                QVERIFY(RunSQL("SELECT 1 AS X").ok()); // one second, undone with the transaction
            }
            QVERIFY(!RunSQL("SELECT pg_sleep(3) AS X").ok());
        }
        QVERIFY(RunSQL("SELECT COUNT(*) AS N FROM CONFIG").ok()); // the connection serves on
    }

    void openQueryOnEmptyResult() {
        TestDatabase t;
        const QueryResult r = OpenQuery("SELECT * FROM SUBELER");
        QVERIFY(r.ok());
        QVERIFY(!r.hasRows());
        QVERIFY(t.fsdm().queries().qRapor()->active());
        QVERIFY(t.fsdm().queries().qRapor()->isEmpty());
    }

    void nestedCallKeepsRows() {
        TestDatabase t;
        for (int i = 1; i <= 3; ++i)
            RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU) VALUES (?,?)", {i, QString("S%1").arg(i)});
        const QueryResult outer = RunSQL("SELECT SUBEID FROM SUBELER ORDER BY SUBEID");
        int seen = 0;
        for (int row = 0; row < outer->recordCount(); ++row) {
            outer->moveTo(row);
            RunSQL("SELECT SUBEKODU FROM SUBELER WHERE SUBEID=?",
                   {outer->asInt("SUBEID")}); // same shared dataset
            ++seen;
        }
        QCOMPARE(seen, 3);
        QCOMPARE(outer->recordCount(), 3);
    }

    // A statement that fails inside a transaction is let go only once the transaction ends: freeing it
    // inside the aborted transaction is refused by the server (and the driver complains on stderr).
    void failedStatementFreedAfterTheTransaction() {
        TestDatabase t;
        QTest::failOnWarning(QRegularExpression("Unable to free statement"));
        RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU) VALUES (1,'S1')");
        for (int round = 0; round < 2; ++round) {
            Transaction tx(t.db());
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError, t.db().exec("INSERT INTO SUBELER (SUBEID,SUBEKODU) VALUES (?,?)", {1, "S2"}));
        }
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM SUBELER"), QString("1"));
    }

    void errorsAreReportedAndLogged() {
        TestDatabase t;
        App().UserCode = "ALI";
        QVERIFY(!RunSQL("SELECT * FROM YOKTABLO").ok());
        QVERIFY(t.ui().texts("error").first().startsWith("Query Calismadi : "));
        QVERIFY(!RunSQL("DELETE FROM YOKTABLO").ok());
        QVERIFY(t.ui().texts("error").last().endsWith(" DELETE FROM YOKTABLO"));
        QDir errors(t.home() + "/Errors");
        QVERIFY(errors.exists("ErrorLog.Txt"));
        IniFile log(errors.filePath("ErrorLog.Txt"));
        const QStringList keys = log.keys(Clock::today().toString("dd.MM.yyyy"));
        QVERIFY(keys.size() >= 3);
        QVERIFY(keys.first().endsWith(" : ALI"));

        // Switched off: no box, no line.
        WriteParam("Error Handling", "Error Mesajlarini Goster", "0");
        t.ui().clear();
        RunSQL("SELECT * FROM YOKTABLO");
        QVERIFY(t.ui().texts("error").isEmpty());

        // RunSQL2..5 pass a failed command on.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, RunSQL2("DELETE FROM YOKTABLO"));
        QVERIFY(!RunSQL3("SELECT * FROM YOKTABLO").ok());
        QVERIFY(t.ui().texts("info").last().startsWith("Query Calismadi : "));
    }

    void lookups() {
        TestDatabase t;
        RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU) VALUES (7,'X')");
        bool ok = false;
        QCOMPARE(SqlLookup("SELECT SUBEKODU FROM SUBELER WHERE SUBEID=?", {7}, &ok), QString("X"));
        QVERIFY(ok);
        QCOMPARE(SqlLookup("SELECT SUBEKODU FROM SUBELER WHERE SUBEID=8"), QString());
        QCOMPARE(SqlLookupFloat("SELECT SUM(SUBEID) FROM SUBELER"), 7.0);
        QCOMPARE(SqlLookupFloat("SELECT SUM(SUBEID) FROM SUBELER WHERE SUBEID=0"), 0.0);
        SqlLookup("SELECT X FROM YOK", {}, &ok);
        QVERIFY(!ok);
        QVERIFY(t.ui().texts("error").last().startsWith("SQLLookup: SELECT X FROM YOK "));
    }

    void totals() {
        TestDatabase t;
        for (int i = 1; i <= 3; ++i)
            RunSQL("INSERT INTO OTEL (OTEL,ODASAYI,KISISAYI) VALUES (?,?,?)",
                   {QString("O%1").arg(i), i * 10, i});
        Queries& q = t.fsdm().queries();
        QCOMPARE(q.SumDifference("OTEL", "ODASAYI", "KISISAYI", "WHERE OTEL<>?", {QString("O3")}), 27.0);
        QCOMPARE(q.SumDifference("OTEL", "ODASAYI", "", ""), 60.0);
        TDDSet d;
        d.eTableName = "OTEL";
        d.eOrder = "OTEL";
        d.open();
        d.moveTo(1);
        QCOMPARE(Queries::DatasetTotal(d, "ODASAYI", "KISISAYI"), 54.0);
        QCOMPARE(d.recNo(), 1);
        QCOMPARE(Queries::DebitCreditText(d, "ODASAYI", "KISISAYI"),
                 QString("Borç :60,00  Alacak :6,00  Bakiye :54,00"));
    }
};

QTEST_GUILESS_MAIN(TestQueries)
#include "test_queries.moc"
