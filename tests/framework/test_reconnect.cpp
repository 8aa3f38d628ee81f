// The connection after the server went away: stopped and started again between
// two statements of one process, or its backend ended as a dropped network would.
// CTest runs this program alone, since it stops the shared test server.
#include "Errors.h"
#include "Parameters.h"
#include "Queries.h"
#include "TMorvaneDB.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

namespace {

bool isPostgres() {
    return TestDatabase::engine() == Engine::PostgreSQL;
}

int count(TMorvaneDB& db) {
    auto q = db.exec("SELECT COUNT(*) FROM SUBELER");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TestReconnect : public QObject {
    Q_OBJECT
private slots:
    void init() {
        DUVO_REQUIRE_ENGINE();
        if (isPostgres() && !TestDatabase::canRestartServer())
            QSKIP("DUVO_TEST_PG_SERVER is not set: the server cannot be restarted here");
    }

    // The statement after a restart runs on a new connection; kept plans are made again.
    void serverRestartedBetweenStatements() {
        if (!isPostgres())
            QSKIP("an embedded file has no server to lose");
        TestDatabase t;
        TMorvaneDB& db = t.db();
        db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'A','Merkez')");
        QCOMPARE(count(db), 1); // prepared and kept
        QVERIFY(TestDatabase::restartServer());
        QCOMPARE(count(db), 1); // the same kept statement, after the restart
        QVERIFY(RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (2,'B','Şube')").ok());
        QCOMPARE(count(db), 2);
        QCOMPARE(ReadParam("Test", "Yeniden", "evet"), QString("evet"));
        QVERIFY(t.ui().texts("error").isEmpty());
    }

    // Inside a transaction the work done before the loss is gone: every later
    // statement of it fails, nothing half-done is written, and after the rollback
    // the connection serves again.
    void lostInsideATransaction() {
        if (!isPostgres())
            QSKIP("an embedded file has no server to lose");
        TestDatabase t;
        TMorvaneDB& db = t.db();
        {
            Transaction tx(db);
            db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'A','Merkez')");
            QVERIFY(TestDatabase::restartServer());
            try {
                db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (2,'B','Şube')");
                QFAIL("a statement after the loss ran outside its transaction");
            } catch (const DatabaseError& e) {
                QVERIFY2(e.message.startsWith("Bağlantı koptu"), qPrintable(e.message));
            }
            // A caller that swallows the error cannot go on writing half a change.
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError, db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (3,'C','x')"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, tx.commit());
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(count(db), 0);
        Transaction again(db);
        db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (4,'D','Yeni')");
        again.commit();
        QCOMPARE(count(db), 1);
    }

    // A backend ended from outside, as a dropped network leaves it.
    void backendTerminated() {
        if (!isPostgres())
            QSKIP("an embedded file has no server to lose");
        TestDatabase t;
        TMorvaneDB& db = t.db();
        auto pid = db.exec("SELECT pg_backend_pid()");
        QVERIFY(pid.next());
        const int backend = pid.value(0).toInt();
        pid.finish();
        {
            TMorvaneDB other;
            other.setTarget(db.target());
            auto q = other.exec("SELECT pg_terminate_backend(?)", {backend});
            QVERIFY(q.next() && q.value(0).toBool());
        }
        QCOMPARE(count(db), 0);
    }

    // An ordinary error inside a transaction is not a lost connection: the
    // transaction goes on through a savepoint and commits.
    void ordinaryErrorIsNotALoss() {
        TestDatabase t;
        TMorvaneDB& db = t.db();
        Transaction tx(db);
        db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'A','Merkez')");
        {
            Transaction inner(db);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec("SELECT NOSUCHCOLUMN FROM SUBELER"));
        }
        db.exec("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (2,'B','Şube')");
        tx.commit();
        QCOMPARE(count(db), 2);
    }
};

QTEST_GUILESS_MAIN(TestReconnect)
#include "test_reconnect.moc"
