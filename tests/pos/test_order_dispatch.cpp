// Order tickets at two raw printer ports on 127.0.0.1, the kitchen and the bar.
#include "DispatchFixture.h"
#include "LineEditing.h"
#include "LineTransfer.h"
#include "PosTables.h"
#include "ProductEntry.h"
#include "TFSDM.h"
#include "TicketPrints.h"

#include <QtTest>

using namespace dispatchfixture;

class TestOrderDispatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void ticketsPerPlace() {
        Restaurant r;
        QVERIFY(OrderDispatch::DispatchOrders(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QTRY_COMPARE(r.bar.jobs, 1);
        QCOMPARE(r.kitchen.received, QByteArray("Masa 5       \r\n------\r\n ADANA            1 \r\n"
                                                " ===================\r\n                    \r\n \r\n"));
        QVERIFY(r.bar.received.contains(" AYRAN            1 \r\n AYRAN            1 \r\n"));
        QVERIFY(!r.bar.received.contains("ADANA"));
        QCOMPARE(r.unsent(), 0); // place 3 has no printer: sent anyway
        // Nothing new: nothing printed.
        QVERIFY(OrderDispatch::DispatchOrders(r.fdm));
        QTest::qWait(200);
        QCOMPARE(r.kitchen.jobs + r.bar.jobs, 2);
    }

    // Another terminal adds a drink to the check while the kitchen ticket prints:
    // neither the bar ticket nor the merge after the send may take it.
    void lineAddedDuringSendStaysUnsent() {
        Restaurant r;
        QObject::connect(&r.kitchen, &QTcpServer::newConnection, &r.kitchen, [] {
            RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) SELECT FISCOUNTER,"
                   "'I01',1,45,0,0,0 FROM ADISYON");
        });
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.bar.jobs, 1);
        QCOMPARE(r.bar.received.count("AYRAN"), 2);
        QCOMPARE(r.unsent(), 1);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='I01' AND SIP=1"), QString("2"));
    }

    void ticketsOff() {
        Restaurant r;
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        QVERIFY(OrderDispatch::DispatchOrders(r.fdm));
        QTest::qWait(100);
        QCOMPARE(r.kitchen.jobs + r.bar.jobs, 0);
        QCOMPARE(r.unsent(), 4);
    }

    void checkLeftOnTheTable() {
        Restaurant r;
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        WriteParam("Adisyon", "Adisyonu Yazdirip Masaya Birak", "1");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   r.kitchen.uri());
        Pos().readOptions();
        for (const char* name : {"ADSBAS.RPF", "ADSARA.RPF"}) {
            QFile f(r.t.home() + "/Tsr/" + name);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(name).left(6) + "\r\n--\r\n{[URUNADI ]}\r\n");
        }
        r.t.ui().enqueue(true); // "Adisyonu Yazıcıya Koyup Onaylayınız"
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QVERIFY(r.kitchen.received.startsWith("ADSBAS"));
        QCOMPARE(SqlLookup("SELECT YAZCOUNT FROM ADISYON"), QString("1"));
        QCOMPARE(r.unsent(), 0); // print-and-leave sends without tickets
        r.fdm.OpenCheck("5");
        r.fdm.AddLine("I01", 1);
        r.t.ui().enqueue(false); // "Ara Adisyonu Yazdırma Atlansın mı ?"
        r.t.ui().enqueue(true);  // "Adisyonu Yazıcıya Koyup Onaylayınız ?"
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 2);
        const QByteArray second = r.kitchen.received.mid(r.kitchen.received.lastIndexOf("ADS"));
        QVERIFY(second.startsWith("ADSARA"));
        // Only the new line: the ones already on the paper are left empty.
        QCOMPARE(second.count("AYRAN"), 1);
        QVERIFY(!second.contains("ADANA"));
        QCOMPARE(SqlLookup("SELECT YAZCOUNT FROM ADISYON"), QString("2"));
    }

    // The bar refuses connections while merging is on: "Sipariş" prints the kitchen
    // ticket, the drinks stay unsent (and unmerged), and print on the next send.
    void barDownLosesNothing() {
        Restaurant r;
        QVERIFY(Pos().Options.mergeEqualLines);
        WriteParam("Printer", "Yazici Zaman Asimi (sn)", "1");
        const QString downUri = refusingPrinterUri();
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::orderGroup(2)), downUri);
        QVERIFY(!OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QVERIFY(r.t.ui().texts("message").last().startsWith("Error:OpenPrinter! " + downUri));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0 AND URUNKODU='I01'"), QString("2"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=1 AND URUNKODU='A01'"), QString("1"));
        // The bar is back: only the drinks print, then the lines merge.
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::orderGroup(2)), r.bar.uri());
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.bar.jobs, 1);
        QCOMPARE(r.bar.received.count("AYRAN"), 2);
        QTest::qWait(100);
        QCOMPARE(r.kitchen.jobs, 1);
        QCOMPARE(r.unsent(), 0);
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='I01'"), QString("2"));
    }

    // With tickets on, a merge keeps an unsent line apart from the sent line of its product.
    void mergeKeepsUnsentApart() {
        Restaurant r;
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.bar.jobs, 1);
        r.fdm.OpenCheck("5");
        r.fdm.AddLine("I01", 1);
        QVERIFY(r.fdm.MergeLines());
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='I01' AND SIP=1"), QString("2"));
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE URUNKODU='I01' AND SIP=0"), QString("1"));
        QCOMPARE(SqlLookup("SELECT YAZ FROM ADSSATIR WHERE URUNKODU='I01' AND SIP=0"), QString("0"));
        // Sent at last, it prints on its own.
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.bar.jobs, 2);
        QCOMPARE(r.bar.slips.last().count("AYRAN"), 1);
        QCOMPARE(SqlLookup("SELECT SUM(ADET) FROM ADSSATIR WHERE URUNKODU='I01' AND SIP=1"), QString("3"));
    }

    // A ticket cut off (printed, its terminal stopped before the sent mark) stays a reprint whatever its
    // line goes through before it is sent: a merge leaves it as it is, a transfer to another table carries
    // the mark; its next ticket says "** TEKRAR **", so that the kitchen does not make it twice.
    void cutOffTicketStaysAReprint() {
        Restaurant r;
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','5',4,1),('01','7',4,0)");
        const int check = r.fdm.checkCounter();
        const qint64 adana = SqlLookup("SELECT COUNTER FROM ADSSATIR WHERE URUNKODU='A01'").toLongLong();
        TicketPrints::ensureTable();
        TicketPrints::claim(check, {adana}); // its ticket printed, the terminal stopped before the mark
        r.fdm.OpenCheck("5");
        r.fdm.AddLine("A01", 1);
        QVERIFY(r.fdm.MergeLines());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE URUNKODU='A01'"), QString("2"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE COUNTER=?", {adana}), QString("1"));
        QCOMPARE(SqlLookup("SELECT SUM(ADET) FROM ADSSATIR WHERE URUNKODU='I01'"), QString("2"));

        r.fdm.OpenCheck("5");
        r.t.ui().enqueue(true); // open table 7
        const int seven = LineTransfer::transfer(r.fdm, {adana}, adana, {}, true, "01", "7");
        QVERIFY(seven > 0);
        QVERIFY(r.fdm.OpenCheck("7"));
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QVERIFY2(r.kitchen.slips[0].contains(TicketPrints::ReprintMark), r.kitchen.slips[0].constData());
        // The other A01, never printed, goes on a first ticket of its own.
        QVERIFY(r.fdm.OpenCheck("5"));
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 2);
        QVERIFY(!r.kitchen.slips[1].contains(TicketPrints::ReprintMark));
    }

    // A line another terminal is printing right now is left to it; its claim run out, or its program of this
    // machine gone, the line prints again at once as a reprint.
    void claimOfAnotherTerminal_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("lasts");
        QTest::addColumn<bool>("printsNow");
        QTest::newRow("printing elsewhere") << "kasa2/77" << 60 << false;
        QTest::newRow("ran out") << "kasa2/77" << -1 << true;
        QTest::newRow("gone here") << QSysInfo::machineHostName() + "/999999999" << 60 << true;
    }
    void claimOfAnotherTerminal() {
        QFETCH(QString, holder);
        QFETCH(int, lasts);
        QFETCH(bool, printsNow);
        Restaurant r;
        const int check = r.fdm.checkCounter();
        const qint64 adana = SqlLookup("SELECT COUNTER FROM ADSSATIR WHERE URUNKODU='A01'").toLongLong();
        TicketPrints::ensureTable();
        RunSQL("INSERT INTO SIPBASKI (COUNTER,FISCOUNTER,TERMINAL,BITIS) VALUES (?,?,?,?)",
               {adana, check, holder, Clock::now().toSecsSinceEpoch() + lasts});
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTest::qWait(150);
        QCOMPARE(r.kitchen.jobs, printsNow ? 1 : 0);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE URUNKODU='A01' AND SIP=0"),
                 QString(printsNow ? "0" : "1"));
        if (printsNow)
            QVERIFY(r.kitchen.slips[0].contains(TicketPrints::ReprintMark));
    }

    // While its ticket prints (or was cut off), a line keeps the quantity the ticket carries: another tap of
    // the product goes on a line of its own, and one more of it on the line is refused.
    void lineOnATicketKeepsItsQuantity() {
        Restaurant r;
        Pos().Options.mergeEqualLines = true;
        const int check = r.fdm.checkCounter();
        const qint64 adana = SqlLookup("SELECT COUNTER FROM ADSSATIR WHERE URUNKODU='A01'").toLongLong();
        TicketPrints::ensureTable();
        TicketPrints::claim(check, {adana});
        r.fdm.OpenCheck("5");
        QCOMPARE(ProductEntry::enterFromMenu(r.fdm, "A01", "", 0), ProductEntry::Result::Added);
        QVERIFY(r.fdm.tAdsSatir.locate("COUNTER", adana));
        QVERIFY(!LineEditing::increase(r.fdm));
        QCOMPARE(r.t.ui().texts().last(), QString("Sipariş verilen ürün değiştirilemez."));
        QCOMPARE(SqlLookup("SELECT ADET FROM ADSSATIR WHERE COUNTER=?", {adana}), QString("1"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE URUNKODU='A01'"), QString("2"));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON").toDouble(), 2 * 380 + 2 * 45 + 200.0);
        // Sent, the cut-off line says it is a reprint, the new one goes on a first ticket.
        QVERIFY(OrderDispatch::SendOrder(r.fdm));
        QTRY_COMPARE(r.kitchen.jobs, 2);
        QVERIFY(r.kitchen.slips[0].contains(TicketPrints::ReprintMark));
        QCOMPARE(r.kitchen.slips[1].count("ADANA"), 1);
        QVERIFY(!r.kitchen.slips[1].contains(TicketPrints::ReprintMark));
    }

    void handheldCheckPrintedOnce() {
        PollingRestaurant r;
        writeHandheldCheck(901, "7", {"A01", "I01", "I01"});
        QVERIFY(r.poller.PollHandheldOrders());
        QTRY_COMPARE(r.cashier.jobs, 1);
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QTRY_COMPARE(r.bar.jobs, 1);
        // Table 5 is open on this screen: its lines wait for the waiter.
        QVERIFY(r.kitchen.received.startsWith("Masa 7 "));
        QVERIFY(r.bar.received.contains(" AYRAN            1 \r\n AYRAN            1 \r\n"));
        QVERIFY(r.cashier.received.simplified().startsWith("ADISYON 7 NO 1 ------ ADANA 1 AYRAN 2"));
        QCOMPARE(r.unsent(), 4);
        QCOMPARE(r.value("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=901"), QString("1"));
        QCOMPARE(r.value("SELECT FISNO FROM ADISYON WHERE FISCOUNTER=901"), QString("1"));
        QCOMPARE(r.value("SELECT MUSTERIKODU FROM ADISYON WHERE FISCOUNTER=901"), QString("T9999"));
        QCOMPARE(r.value("SELECT STOPLAM FROM ADISYON WHERE FISCOUNTER=901").toDouble(), 470.0);
        QCOMPARE(r.value("SELECT STATU FROM MASALAR WHERE MASANO='7'"), QString("2"));
        QCOMPARE(r.value("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=901 AND (YAZ=0 OR SIP=0)"),
                 QString("0"));
        auto q = FSDM->DB.exec("SELECT KSAATI FROM ADISYON WHERE FISCOUNTER=901");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(21, 30)));
        q.finish();
        QCOMPARE(r.log.size(), 3);
        QVERIFY(r.log[0].startsWith("Adisyon 901 Masa 7: 1 Nolu Gruba ait 1 Adet Ürün "));

        // Nothing new: nothing printed.
        QVERIFY(!r.poller.PollHandheldOrders());
        QTest::qWait(100);
        QCOMPARE(r.kitchen.jobs + r.bar.jobs + r.cashier.jobs, 3);
        // The waiter leaves table 5 without sending: its lines go now.
        r.fdm.CloseCheckDatasets();
        QVERIFY(r.poller.PollHandheldOrders());
        QTRY_COMPARE(r.kitchen.jobs, 2);
        QCOMPARE(r.unsent(), 0);
    }

    void holdsClaimsAndFailures() {
        PollingRestaurant r;
        r.fdm.CloseCheckDatasets();
        RunSQL("UPDATE ADSSATIR SET SIP=1");
        writeHandheldCheck(902, "8", {"A01"});
        // Another terminal shows the check on its screen.
        const qint64 now = Clock::now().toSecsSinceEpoch();
        RunSQL("INSERT INTO ADSKILIT (FISCOUNTER,TERMINAL,BITIS) VALUES (902,'kasa2/77',?)", {now + 60});
        QVERIFY(!r.poller.PollHandheldOrders());
        // That terminal crashed: its hold runs out.
        RunSQL("UPDATE ADSKILIT SET BITIS=?", {now - 1});
        // The check printer is down: the kitchen ticket prints, the check waits with its number.
        WriteParam("Printer", "Yazici Zaman Asimi (sn)", "1");
        const QString downUri = refusingPrinterUri();
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check), downUri);
        r.poller.start(1);
        QTRY_COMPARE(r.kitchen.jobs, 1);
        QTRY_VERIFY(r.t.ui().texts("message").join('|').contains("Error:OpenPrinter! " + downUri));
        QTRY_VERIFY(r.poller.active() && r.value("SELECT COUNT(*) FROM ADSKILIT") == "0");
        QCOMPARE(r.value("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=902"), QString("0"));
        QCOMPARE(r.value("SELECT FISNO FROM ADISYON WHERE FISCOUNTER=902"), QString("1"));
        // The printer is back: the next run prints the check once, with the same number.
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   r.cashier.uri());
        QTRY_COMPARE(r.value("SELECT DIRTY FROM ADISYON WHERE FISCOUNTER=902"), QString("1"));
        QTRY_COMPARE(r.cashier.jobs, 1);
        QVERIFY(r.cashier.received.simplified().startsWith("ADISYON 8 NO 1 "));
        QVERIFY(r.poller.active());
        r.poller.stop();
        QCOMPARE(r.kitchen.jobs, 1);
        QCOMPARE(r.value("SELECT COUNT(*) FROM ADSKILIT"), QString("0"));
    }
};

QTEST_GUILESS_MAIN(TestOrderDispatch)
#include "test_order_dispatch.moc"
