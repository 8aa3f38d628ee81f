// The handheld poller through a restart of the database server. CTest runs this
// program alone, since it stops the shared test server.
#include "DispatchFixture.h"
#include "PosTables.h"

#include <QtTest>

using namespace dispatchfixture;

class TestPollerRestart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        if (!TestDatabase::canRestartServer())
            QSKIP("no server to restart here (an embedded file, or DUVO_TEST_PG_SERVER not set)");
    }

    // The first run after a restart prints, without failing on plans of the old connection.
    void firstRunAfterARestartPrints() {
        PollingRestaurant r;
        r.fdm.CloseCheckDatasets();
        writeHandheldCheck(901, "7", {"A01", "I01"});
        QVERIFY(r.poller.PollHandheldOrders()); // every statement of a run prepared and kept
        QTRY_COMPARE(r.cashier.jobs, 1);
        writeHandheldCheck(902, "8", {"A01"});
        QVERIFY(TestDatabase::restartServer());
        QVERIFY(r.poller.PollHandheldOrders());
        QTRY_COMPARE(r.cashier.jobs, 2);
        QCOMPARE(r.poller.failures(), 0);
        QCOMPARE(r.t.ui().texts("error"), QStringList());
        QCOMPARE(r.value("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=902"), QString("1"));
        QCOMPARE(r.value("SELECT COUNT(*) FROM ADSKILIT"), QString("0"));
    }

    // The server restarts while the kitchen ticket prints: the lines are marked sent
    // on the new connection and the claim is given up at once, not when it runs out.
    void restartWhilePrinting() {
        PollingRestaurant r;
        r.fdm.CloseCheckDatasets();
        RunSQL("UPDATE ADSSATIR SET SIP=1, YAZ=1");
        RunSQL("UPDATE ADISYON SET DIRTY=1");
        writeHandheldCheck(903, "9", {"A01"});
        RunSQL("UPDATE ADISYON SET DIRTY=1 WHERE FISCOUNTER=903");
        bool restarted = false;
        QObject::connect(&r.kitchen, &QTcpServer::newConnection, &r.kitchen,
                         [&] { restarted = TestDatabase::restartServer(); });
        r.poller.PollHandheldOrders();
        QVERIFY(restarted);
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QCOMPARE(r.unsent(), 0);
        QCOMPARE(r.value("SELECT COUNT(*) FROM ADSKILIT"), QString("0"));
        QCOMPARE(r.value("SELECT STATU FROM MASALAR WHERE MASANO='9'"), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestPollerRestart)
#include "test_poller_restart.moc"
