// The discount table on a check: which rules a guest gets on a revenue group and how they stack, the
// all-inclusive window, rules chosen by hand; on both engines, at a fixed moment.
#include "BusinessDate.h"
#include "CheckCustomer.h"
#include "CheckPrinting.h"
#include "Clock.h"
#include "DiscountTable.h"
#include "Errors.h"
#include "HotelPayment.h"
#include "Parameters.h"
#include "PaymentFlow.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFDM.h"
#include "TestDatabase.h"

#include <QtTest>
#include <cmath>

using namespace fw;
using pos::TFDM;
using settlement::DiscountTable;
using testsupport::TestDatabase;

namespace {

// Stays: 10 a guest of agency "ABC" on all-inclusive board with 5 stays, 11 without agency (3 stays),
// 12 of agency "AB"; staff P7.
struct Day {
    TestDatabase t;
    TFDM fdm;
    explicit Day(const QTime& opened = QTime(19, 0)) {
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), opened));
        SetProgramDate(QDate(2026, 12, 13));
        for (const char* sql :
             {"INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')",
              "INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('Y','YIYECEK'),('I','ICECEK'),('YI','KARISIK')",
              "INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU,GGRUP,AI) VALUES "
              "('F1','KEBAP','1',100,'TL','1','Y',1),('D1','RAKI','2',50,'TL','2','I',0)",
              "INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)",
              "INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA,ACENTA,CCTYPE,GRUP,EK2,RGUEST,PAN) VALUES "
              "(10,'101','AYŞE','SOLD','ABC','VIP','G1','WEB',5,'AI'),"
              "(11,'102','ALİ','SOLD','','','','',3,'HB'),(12,'103','CAN','SOLD','AB','','','',1,'HB')",
              "INSERT INTO PERSONEL (KODU,ADISOYADI,KARTNO,KARTTURU) VALUES ('P7','MEHMET "
              "ÖZ','7007','MUDUR')"})
            QVERIFY2(RunSQL(sql).ok(), sql);
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        pos::Pos().readOptions();
    }
    // A check of `kind` for stay `kno` with a kebab, a rakı and a happy-hour rakı at half price.
    void check(int kno, const QString& kind = "SATIS", const QString& staff = {}) {
        fdm.CreateCheck("1", 2);
        fdm.AddLine("F1", 1);
        fdm.AddLine("D1", 1);
        fdm.AddLine("D1", 1);
        RunSQL(
            "UPDATE ADSSATIR SET HHOUR=1, INDORAN=0.5 WHERE [COUNTER]=(SELECT MAX([COUNTER]) FROM ADSSATIR)");
        fdm.ReloadLines();
        TDDSet& h = fdm.tAdisyon;
        h.edit();
        h.setValue("TUR", kind);
        h.setValue("MKNO", kno);
        h.setValue("MUSTERIKODU", staff);
        h.post();
        fdm.RecalcTotals();
    }
    // One rule: "id:rate:priority:groups[:agency[:stays[:minimum]]]", empty fields left NULL.
    static void rule(const QString& fields) {
        const QStringList p = fields.split(':');
        auto value = [&p](int i) { return p.value(i).isEmpty() ? QVariant() : QVariant(p.value(i)); };
        QVERIFY(RunSQL("INSERT INTO INDTANIM "
                       "(INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,ACENTA,GELISS,MINGELISS,POSIND) "
                       "VALUES (?,?,?,?,?,?,?,?,1)",
                       {p[0].toInt(), "KURAL " + p[0], p[1].toDouble(), value(2), value(3), value(4),
                        value(5), value(6)})
                    .ok());
    }
    // "product|INDID|INDORAN" of each line.
    static QStringList lines() {
        QStringList out;
        for (auto q = FSDM->DB.exec("SELECT URUNKODU,INDID,INDORAN,HHOUR FROM ADSSATIR ORDER BY [COUNTER]");
             q.next();)
            out << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                       QString::number(std::round(q.value(2).toDouble() * 10000) / 10000);
        return out;
    }
};

} // namespace

class TestDiscountTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }
    void cleanup() {
        Clock::setFixed({});
        pos::CheckPrinting::ApplyDiscountTable = nullptr;
        pos::CheckCustomer::StayDiscounts = nullptr;
    }

    void rules_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<int>("stay");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected"); // kebab, rakı, happy-hour rakı
        const QString hh = "D1||0.5";
        QTest::newRow("priority stacked with two cumulative")
            << QStringList{"1:10:5:Y,", "2:10:0:Y,", "3:20:0:Y,"} << 11 << "SATIS"
            << QStringList{"F1|1#2#3#|0.352", "D1||0", hh};
        QTest::newRow("smaller priority wins") << QStringList{"1:5:1:Y,I,", "2:30:2:Y,I,"} << 11 << "SATIS"
                                               << QStringList{"F1|1#|0.05", "D1|1#|0.05", hh};
        QTest::newRow("equal priority: the higher rate")
            << QStringList{"1:5:1:Y,", "2:30:1:Y,"} << 11 << "SATIS" << QStringList{"F1|2#|0.3", "D1||0", hh};
        QTest::newRow("empty priority never applies")
            << QStringList{"1:10::Y,"} << 11 << "SATIS" << QStringList{"F1||0", "D1||0", hh};
        QTest::newRow("whole group codes: Y is not YI")
            << QStringList{"1:10:1:YI,"} << 11 << "SATIS" << QStringList{"F1||0", "D1||0", hh};
        QTest::newRow("empty agency: a guest without one")
            << QStringList{"1:10:1:Y,:"} << 11 << "SATIS" << QStringList{"F1|1#|0.1", "D1||0", hh};
        QTest::newRow("agency ABC: not a guest without one")
            << QStringList{"1:10:1:Y,:ABC,"} << 11 << "SATIS" << QStringList{"F1||0", "D1||0", hh};
        QTest::newRow("agency ABC: not agency AB")
            << QStringList{"1:10:1:Y,:ABC,"} << 12 << "SATIS" << QStringList{"F1||0", "D1||0", hh};
        QTest::newRow("agency ABC: its guest")
            << QStringList{"1:10:1:Y,:ABC,"} << 10 << "SATIS" << QStringList{"F1|1#|0.1", "D1||0", hh};
        QTest::newRow("5 stays: GELISS 3 from 4 on")
            << QStringList{"1:10:0:Y,::3:4"} << 10 << "SATIS" << QStringList{"F1|#1#|0.1", "D1||0", hh};
        QTest::newRow("5 stays: GELISS 5")
            << QStringList{"1:10:0:Y,::5"} << 10 << "SATIS" << QStringList{"F1|#1#|0.1", "D1||0", hh};
        QTest::newRow("5 stays: not GELISS 3 alone")
            << QStringList{"1:10:0:Y,::3"} << 10 << "SATIS" << QStringList{"F1||0", "D1||0", hh};
        for (const char* kind : {"PERSONEL", "IKRAM", "ZAYII"})
            QTest::newRow(kind) << QStringList{"1:10:1:Y,I,"} << 11 << kind
                                << QStringList{"F1||0", "D1||0", hh};
    }
    void rules() {
        QFETCH(QStringList, rules);
        QFETCH(int, stay);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        Day d(QTime(12, 0)); // outside the all-inclusive window
        for (const QString& r : rules)
            Day::rule(r);
        d.check(stay, kind);
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), expected);
        // The totals follow the lines.
        auto q = FSDM->DB.exec("SELECT SUM(ADET*BIRIMFIYAT*(1-INDORAN)) FROM ADSSATIR");
        QVERIFY(q.next());
        QCOMPARE(d.fdm.tAdisyon.asFloat("STOPLAM"), std::round(q.value(0).toDouble() * 100) / 100);
    }

    // A statement refused halfway: lines and totals as they were, the error to the caller.
    void failureChangesNothing() {
        Day d(QTime(12, 0));
        Day::rule("1:10:1:Y,I,");
        d.check(11);
        const QStringList before = Day::lines();
        const QString total = SqlLookup("SELECT TOPLAM FROM ADISYON");
        d.t.refuse("ADSSATIR", "UPDATE", "NEW.INDID IS NOT NULL");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, DiscountTable::apply(d.fdm));
        d.t.allow("ADSSATIR", "UPDATE");
        QCOMPARE(Day::lines(), before);
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON"), total);
        QCOMPARE(d.fdm.tAdisyon.asString("TOPLAM"), total);
    }

    void staffOnTheHouse() {
        Day d(QTime(12, 0));
        Day::rule("1:15:1:Y,");
        d.check(0, "ODENMEZ", "P7");
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines().first(), QString("F1|1#|0.15"));
    }

    void allInclusiveWindow_data() {
        QTest::addColumn<QTime>("opened");
        QTest::addColumn<QString>("kebab");
        QTest::addColumn<QString>("total"); // the kebab 100, the rakı 50, the happy-hour rakı 25
        QTest::newRow("19:00") << QTime(19, 0) << "F1|AI|1"
                               << "75";
        QTest::newRow("17:00") << QTime(17, 0) << "F1||0"
                               << "175";
    }
    void allInclusiveWindow() {
        QFETCH(QTime, opened);
        QFETCH(QString, kebab);
        QFETCH(QString, total);
        Day d(opened);
        Day::rule("1:10:1:X,"); // a table that names none of these groups
        d.check(10);
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines().first(), kebab);
        // The whole check follows the free line, stored and on the screen.
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON"), total);
        QCOMPARE(SqlLookup("SELECT YTOPLAM FROM ADISYON"), QString(total == "75" ? "0" : "100"));
        QCOMPARE(d.fdm.tAdisyon.asString("TOPLAM"), total);
    }

    // The table's marks go with the guest they were for: a check moved from an all-inclusive guest of agency
    // ABC to a walk-in loses the agency's rate and the free kebab. A line discounted by hand keeps its rate.
    void discountsFollowTheGuest() {
        Day d(QTime(19, 0));
        Day::rule("1:10:1:I,:ABC,");
        d.check(10);
        RunSQL("UPDATE ADSSATIR SET INDORAN=0.05 WHERE URUNKODU='D1' AND COALESCE(HHOUR,0)=0");
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), (QStringList{"F1|AI|1", "D1|1#|0.1", "D1||0.5"}));
        d.fdm.tAdisyon.edit();
        d.fdm.tAdisyon.setValue("MKNO", 11);
        d.fdm.tAdisyon.post();
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,INDORAN) SELECT "
               "FISCOUNTER,'D1',1,50,0.2 "
               "FROM ADISYON");
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), (QStringList{"F1||0", "D1||0", "D1||0.5", "D1||0.2"}));
        QCOMPARE(SqlLookup("SELECT TOPLAM FROM ADISYON"), QString::number(100 + 50 + 25 + 40));
    }

    // A rule chosen by hand never makes an all-inclusive line dearer.
    void chosenRuleLeavesAllInclusiveFree() {
        Day d(QTime(19, 0));
        Day::rule("7:25::Y,I,"); // by hand only
        d.check(10);
        QVERIFY(DiscountTable::choose(d.fdm, 7, "MÜDÜR OK"));
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), (QStringList{"F1|AI|1", "D1|7|0.25", "D1||0.5"}));
    }

    // "Oda Bul" of the hotel payment applies the table whatever the parameter says, once: with the parameter
    // on, the stay it puts on the check brings no second application (its message would show again).
    void roomAccountCheck_data() {
        QTest::addColumn<QString>("parameter");
        QTest::newRow("parameter off") << "0";
        QTest::newRow("parameter on") << "1";
    }
    void roomAccountCheck() {
        QFETCH(QString, parameter);
        Day d(QTime(12, 0));
        Day::rule("1:10:1:Y,:ABC,");
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0");
        WriteParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", parameter);
        pos::Pos().readOptions();
        DiscountTable::install();
        d.check(0);
        settlement::HotelPayment pay(d.fdm);
        pay.show();
        pay.RoomAccountCheck("101", "");
        QCOMPARE(Day::lines().first(), QString("F1|1#|0.1"));
        QCOMPARE(d.fdm.tAdisyon.asFloat("TOPLAM"), 90.0 + 50 + 25);
        QCOMPARE(d.fdm.tAdisyon.asFloat("OACIK"), 90.0 + 50 + 25);

        RunSQL("UPDATE URUN SET GGRUP=NULL");
        pay.RoomAccountCheck("102", "");
        if (d.fdm.tAdisyon.state() != DataSetState::Browse)
            d.fdm.tAdisyon.post();
        const QString message =
            "Ürün Kartlarındaki Gelir Grupları Tanımsız; Indirimler Tablodan Hesaplanamıyor";
        QCOMPARE(d.t.ui().texts("info").count(message), 1);
    }

    void withoutRevenueGroups() {
        Day d;
        Day::rule("1:10:1:Y,");
        RunSQL("UPDATE URUN SET GGRUP=NULL");
        d.check(11);
        DiscountTable::apply(d.fdm);
        QCOMPARE(d.t.ui().texts("info").last(),
                 QString("Ürün Kartlarındaki Gelir Grupları Tanımsız; Indirimler Tablodan Hesaplanamıyor"));
        QCOMPARE(Day::lines().first(), QString("F1||0"));
    }

    void chosenByHand() {
        Day d(QTime(12, 0));
        Day::rule("7:25:1:I,");
        d.check(11);
        QVERIFY(!DiscountTable::choose(d.fdm, 7, "KISA5"));
        QCOMPARE(d.t.ui().texts("big").last(),
                 QString("İndirim Sebebini Yazınız \rLütfen En Az 6 Harf Giriniz"));
        QCOMPARE(SqlLookup("SELECT COALESCE(SECINDID,0) FROM ADISYON"), QString("0"));
        QVERIFY(DiscountTable::choose(d.fdm, 7, "MÜDÜR OK"));
        QCOMPARE(d.t.ui().texts("big").last(), QString("KURAL 7 Seçilmiştir "));
        QCOMPARE(SqlLookup("SELECT INDSEBEP FROM ADISYON"), QString("MÜDÜR OK"));
        RunSQL("DELETE FROM INDTANIM WHERE INDID<>7");
        RunSQL("UPDATE INDTANIM SET ONCELIGI=NULL"); // by hand only
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), (QStringList{"F1||0", "D1|7|0.25", "D1||0.5"}));
        // Taken back: the rakı has no table rule and goes back to its price.
        DiscountTable::clear(d.fdm);
        QCOMPARE(d.t.ui().texts("big").last(),
                 QString("Adisyonda Önceden Seçilmiş Olan İndirim Silinmiştir"));
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines(), (QStringList{"F1||0", "D1||0", "D1||0.5"}));
    }

    void checkDiscountDropsTheChoice() {
        Day d(QTime(12, 0));
        Day::rule("7:25:1:I,");
        d.check(11);
        DiscountTable::choose(d.fdm, 7, "MÜDÜR OK");
        d.fdm.tAdisyon.edit();
        d.fdm.tAdisyon.setValue("INDORAN", 10); // a check discount from the stay
        d.fdm.tAdisyon.post();
        d.fdm.RecalcTotals();
        DiscountTable::apply(d.fdm);
        QCOMPARE(d.t.ui().texts("big").last(),
                 QString("Manual İndirim Uygulanmaz Rezervasyondan Gelen Kullanılacak..."));
        QCOMPARE(SqlLookup("SELECT SECINDID FROM ADISYON"), QString("0"));
        QCOMPARE(Day::lines().value(1), QString("D1|7#|0.25")); // the table's own rule still applies
    }

    // With the table switched on, a stay put on a check brings its discounts once the check is written; the
    // cash account none; an edit given up none.
    void stayPutOnTheCheck() {
        Day d(QTime(12, 0));
        Day::rule("1:10:1:Y,:ABC,");
        Day::rule("2:20:1:Y,");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA) VALUES (99,'T9999','PEŞİN','SOLD')");
        d.check(0);
        WriteParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "1");
        DiscountTable::install();
        TDDSet& h = d.fdm.tAdisyon;
        h.edit();
        h.setValue("MKNO", 99);
        h.post();
        QCOMPARE(Day::lines().first(), QString("F1||0"));
        h.edit();
        h.setValue("MKNO", 10);
        h.cancel();
        QCOMPARE(Day::lines().first(), QString("F1||0"));
        QCOMPARE(SqlLookup("SELECT STOPLAM FROM ADISYON"), QString::number(100 + 50 + 25));
        h.edit();
        h.setValue("MKNO", 10);
        h.post();
        QCOMPARE(Day::lines().first(), QString("F1|2#|0.2"));
        QCOMPARE(SqlLookup("SELECT STOPLAM FROM ADISYON"), QString::number(80 + 50 + 25));
        QCOMPARE(SqlLookup("SELECT YTOPLAM FROM ADISYON"), QString("80")); // the whole check worked out
        QCOMPARE(d.fdm.tAdsSatir.asFloat("INDORAN"), 0.2);                 // the screen's lines read again
    }

    // The print and payment buttons with the table switched on: a check on the cash account (its room
    // "T9999", or the cash account's stay whatever its room) is left alone; a guest's gets the rules.
    void buttonsLeaveTheCashAccountAlone_data() {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("stay");
        QTest::addColumn<QString>("kebab");
        for (const bool payment : {false, true}) {
            const char* button = payment ? "payment" : "print";
            QTest::addRow("%s, room T9999", button) << payment << "T9999" << 11 << "F1||0";
            QTest::addRow("%s, the cash account's stay in room 102", button)
                << payment << "102" << 99 << "F1||0";
            QTest::addRow("%s, a guest in room 102", button) << payment << "102" << 11 << "F1|1#|0.1";
        }
    }
    void buttonsLeaveTheCashAccountAlone() {
        QFETCH(bool, payment);
        QFETCH(QString, room);
        QFETCH(int, stay);
        QFETCH(QString, kebab);
        Day d(QTime(12, 0));
        Day::rule("1:10:1:Y,I,");
        pos::Pos().CashAccountKno = "99"; // a stay without a CIN row here: its guest would match any rule
        d.check(stay);
        WriteParam("Folyo", "Folyo Indirimlerini Indirim Tablosundan Hesapla", "1");
        DiscountTable::install();
        d.fdm.tAdisyon.edit();
        d.fdm.tAdisyon.setValue("MODANO", room);
        d.fdm.tAdisyon.post();
        if (payment) {
            WriteParam("Masa İşlem", "Adisyon Yazdırdıktan Sonra Ödeme Alınabilsin", "0");
            settlement::PaymentFlow::Screens screens;
            screens.restaurant = screens.fastFood = screens.hotel = [](pos::TFDM&) { return false; };
            QCOMPARE(settlement::PaymentFlow::BtnOdemeAlClick(d.fdm, screens),
                     settlement::PaymentFlow::Outcome::Cancelled);
        } else {
            try {
                pos::CheckPrinting::PrintCheckButton(d.fdm);
            } catch (const ValidationError&) {
                // no printer here: what matters happened before the print
            }
        }
        QCOMPARE(Day::lines().first(), kebab);
    }

    // The guest's other attributes and the rule's day and hour windows (the check opened at 12:00 on
    // 13.12.2026 for stay 10: source "WEB", reservation group "G1", guest group "VIP", department 01).
    void attributesAndWindows_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("kebab");
        const QString yes = "F1|1#|0.1", no = "F1||0";
        auto at = [](int h, int m) { return QVariant(QDateTime(QDate(1899, 12, 30), QTime(h, m))); };
        auto on = [](int day) { return QVariant(QDateTime(QDate(2026, 12, day), QTime(0, 0))); };
        QTest::newRow("from the 13th") << "BASTARIH" << on(13) << yes;
        QTest::newRow("from the 14th") << "BASTARIH" << on(14) << no;
        QTest::newRow("until the 13th") << "SONTARIH" << on(13) << yes;
        QTest::newRow("until the 12th") << "SONTARIH" << on(12) << no;
        QTest::newRow("from 12:00") << "SAAT1" << at(12, 0) << yes;
        QTest::newRow("from 12:01") << "SAAT1" << at(12, 1) << no;
        QTest::newRow("until 12:00") << "SAAT2" << at(12, 0) << yes;
        QTest::newRow("until 11:59") << "SAAT2" << at(11, 59) << no;
        QTest::newRow("departments 02,01") << "DEPART" << QVariant("02,01") << yes; // as the picker writes
        QTest::newRow("department 02") << "DEPART" << QVariant("02,") << no;
        QTest::newRow("guest group VIP") << "MISGRUBU" << QVariant("VIP,") << yes;
        QTest::newRow("guest group VI") << "MISGRUBU" << QVariant("VI,") << no;
        QTest::newRow("reservation group G1") << "REZGRUBU" << QVariant("G1,") << yes;
        QTest::newRow("reservation group G") << "REZGRUBU" << QVariant("G,") << no;
        QTest::newRow("source WEB") << "KAYNAK" << QVariant("TEL,WEB,") << yes;
        QTest::newRow("source WE") << "KAYNAK" << QVariant("WE,") << no;
    }
    void attributesAndWindows() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, kebab);
        Day d(QTime(12, 0));
        Day::rule("1:10:1:Y,");
        const FieldKind kind =
            value.typeId() == QMetaType::QDateTime ? FieldKind::DateTime : FieldKind::String;
        QVERIFY(RunSQL("UPDATE INDTANIM SET " + column + "=?", {FSDM->DB.dialect().toDb(value, kind)}).ok());
        d.check(10);
        DiscountTable::apply(d.fdm);
        QCOMPARE(Day::lines().first(), kebab);
    }
};

QTEST_MAIN(TestDiscountTable)
#include "test_discount_table.moc"
