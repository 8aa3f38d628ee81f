// The delivery order's rules without the screen: the calling number found among the customer cards, the
// delivery department and its free table, the customer's checks; on both engines.
#include "DeliveryOrder.h"
#include "Parameters.h"
#include "PosTables.h"
#include "Queries.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using settlement::DeliveryOrder;
using testsupport::TestDatabase;

// Checks the delivery order queries directly against a small set of rows, with no screen involved.
// Each slot, and each data row of findCaller, creates its own TestDatabase, inserts cards, tables
// or checks and compares what DeliveryOrder returns. The rows include near misses, such as another
// customer's check or a table of another department, so that a query that is too wide fails.
// Settings are written with WriteParam before the call that depends on them.
class TestDeliveryOrder : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any slot creates a database.
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    // Qt calls findCaller once for each row here. The expected text is the card's id and name
    // joined by a bar, so "-1|" stands for no card and an empty name.
    void findCaller_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>(
            "extraFieldsOff"); // ("Musteri", "Ek Alanlari Telefon Numarasi Olarak Kullan")
        QTest::addColumn<QString>("found");
        // Cards 1 and 4 both have this number in TEL; the lower id wins.
        QTest::newRow("TEL, the oldest of two cards") << "02125550000"
                                                      << "0"
                                                      << "1|AYŞE";
        // Card 2 has an empty TEL, so only its code can match.
        QTest::newRow("KODU") << "05449998877"
                              << "0"
                              << "2|CAN";
        // The number is stored twice in this field, once with spaces; the unbroken 05321112233
        // contains 1112233.
        QTest::newRow("part of DIGERTEL") << "1112233"
                                          << "0"
                                          << "1|AYŞE";
        QTest::newRow("EK1 searched") << "4440000"
                                      << "0"
                                      << "3|DENİZ";
        // Same number as the row above, but with the setting at 1 the extra field is left out and
        // nothing else matches.
        QTest::newRow("EK1 not searched") << "4440000"
                                          << "1"
                                          << "-1|";
        QTest::newRow("nobody's") << "09999"
                                  << "0"
                                  << "-1|";
        // An empty text is contained in every value, so without a guard the first card would be
        // returned.
        QTest::newRow("empty: nobody's") << ""
                                         << "0"
                                         << "-1|";
        // Unescaped in a LIKE pattern, this would match every card.
        QTest::newRow("% only itself") << "%"
                                       << "0"
                                       << "-1|";
        // As a wildcard the underscore would match the 112233 inside 05321112233 and wrongly find
        // card 1.
        QTest::newRow("_ only itself") << "1_2233"
                                       << "0"
                                       << "-1|";
    }
    void findCaller() {
        QFETCH(QString, number);
        QFETCH(QString, extraFieldsOff);
        QFETCH(QString, found);
        TestDatabase t;
        // Checking the insert makes a failed setup stop here and not look like a caller who was
        // not found.
        QVERIFY(RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,TEL,DIGERTEL,EK1) VALUES "
                       "(1,'C1','AYŞE','02125550000','0532 111 22 33 / 05321112233',''),"
                       "(2,'05449998877','CAN','','',''),(3,'C3','DENİZ','','','ev: 02164440000'),"
                       "(4,'C4','ALİ','02125550000','','')")
                    .ok());
        WriteParam("Musteri", "Ek Alanlari Telefon Numarasi Olarak Kullan", extraFieldsOff);
        const DeliveryOrder::Caller c = DeliveryOrder::findCaller(number);
        QCOMPARE(QString::number(c.id) + "|" + c.name, found);
    }

    // What the customer bought, on open and archived checks: newest first, and most ordered first.
    void pastOrders() {
        TestDatabase t;
        auto day = [&t](int d) { return t.db().dialect().toDb(QDate(2026, 12, d), FieldKind::Date); };
        QVERIFY(RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT) VALUES ('L1','LAHMACUN','1',60),"
                       "('A1','AYRAN','2',20),('K1','KÜNEFE','3',90)")
                    .ok());
        // Check 2 belongs to customer 8 and must stay out of the results. The two staff codes
        // differ, so the expected 01 shows that the waiter comes from GARSONKODU.
        QVERIFY(RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,MUSTERIID,TARIH,GARSONKODU,"
                       "YETKILIKODU) VALUES (1,'05','PAKET01','SATIS',0,7,?,'01','02'),"
                       "(2,'05','PAKET02','SATIS',0,8,?,'01','02')",
                       {day(13), day(13)})
                    .ok());
        QVERIFY(
            RunSQL("INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,MUSTERIID,TARIH,GARSONKODU,"
                   "YETKILIKODU) VALUES (9,'05','ZPAKET01','SATIS',0,7,?,'03','03')",
                   {day(1)})
                .ok());
        QVERIFY(RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT) VALUES "
                       "(1,'L1',2,60),(1,'A1',2,20),(2,'K1',5,90)")
                    .ok());
        // The archived prices, 55 and 80, differ from the product prices 60 and 90, so the results
        // show that the price comes from the order line.
        QVERIFY(RunSQL("INSERT INTO FSSTRARV ([COUNTER],FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT) VALUES "
                       "(91,9,'L1',3,55),(92,9,'K1',1,80)")
                    .ok());
        // Flattens each row to one string, so a mismatch shows date, product, quantity, price and
        // waiter together.
        auto text = [](const QList<DeliveryOrder::Ordered>& rows) {
            QStringList out;
            for (const auto& o : rows)
                out << o.date.toString("dd.MM") + " " + o.product + " " + QString::number(o.quantity) + " " +
                           QString::number(o.price) + " " + o.waiter;
            return out;
        };
        // Dates run downwards, and within a day A1 and K1 come before L1 although L1 was inserted
        // first.
        QCOMPARE(text(DeliveryOrder::lastOrders(7)), (QStringList{"13.12 A1 2 20 01", "13.12 L1 2 60 01",
                                                                  "01.12 K1 1 80 03", "01.12 L1 3 55 03"}));
        // L1 adds up over both checks, 2 + 3 = 5, with the later date and the lower of its two
        // prices, 60 and 55. The waiter is empty because a total can span several checks.
        QCOMPARE(text(DeliveryOrder::mostOrdered(7)),
                 (QStringList{"13.12 L1 5 55 ", "13.12 A1 2 20 ", "01.12 K1 1 80 "}));
        // One open and one archived check; their four lines do not raise the count.
        QCOMPARE(DeliveryOrder::checkCount(7), 2);
        // An unknown customer gives an empty list, and 70 must not be taken for 7.
        QCOMPARE(DeliveryOrder::lastOrders(70).size(), 0);
    }

    void departmentAndFreeTable() {
        TestDatabase t;
        QVERIFY(RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B'),"
                       "('05','Paket Servis',1,'B')")
                    .ok());
        // No department setting has been written yet at this point.
        QCOMPARE(DeliveryOrder::deliveryDepartment(), QString("05"));
        // Table 9 lacks the PAKET name and PAKET04 belongs to department 01, so neither may be
        // offered.
        QVERIFY(RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('05','PAKET01',1,0),"
                       "('05','PAKET02',1,0),('05','PAKET03',1,0),('05','9',1,0),('01','PAKET04',1,0)")
                    .ok());
        // PAKET01 holds an open check, PAKET02's is closed ("Z…"): the first free one is PAKET02.
        QVERIFY(RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,MUSTERIID) VALUES "
                       "(1,'05','PAKET01','SATIS',0,7),(2,'05','ZPAKET02','SATIS',0,7)")
                    .ok());
        QCOMPARE(DeliveryOrder::freeTable("05"), std::optional<QString>("PAKET02"));
        QVERIFY(RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES "
                       "(3,'05','PAKET02','SATIS',0),(4,'05','PAKET03','SATIS',0)")
                    .ok());
        // With all three PAKET tables of 05 occupied the result is empty, although table 9 and
        // PAKET04 have no check.
        QCOMPARE(DeliveryOrder::freeTable("05"), std::nullopt);
        // The closed check counts as well; the two added later have no customer and do not.
        QCOMPARE(DeliveryOrder::checkCount(7), 2);
        // The setting takes precedence over the department found before, and the next call already
        // sees the change.
        WriteParam("Paket", "Paket Departman Kodu", "01");
        QCOMPARE(DeliveryOrder::deliveryDepartment(), QString("01"));
    }
};

QTEST_MAIN(TestDeliveryOrder)
#include "test_delivery_order.moc"
