// A hotel outlet's check on the front office's ledgers: folio rows per revenue group for the guest's
// part and the cash account's part, replaced when paid again, refused whole when a row cannot be
// written; staff meals on the staff account.
#include "BusinessDate.h"
#include "Clock.h"
#include "HotelPayment.h"
#include "InstallFolder.h"
#include "Money.h"
#include "Parameters.h"
#include "Payment.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "RoomSelection.h"
#include "Settlement.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using namespace settlement;
using testsupport::TestDatabase;

namespace {

struct Hotel {
    TestDatabase t;
    TFDM fdm;
    explicit Hotel(bool cashAccount = true) {
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('01','YIYECEK'),('02','ICECEK')");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU,GGRUP) VALUES "
               "('F1','KEBAP','1',60,'TL','1','01'),('D1','RAKI','2',40,'TL','2','02'),"
               "('X1','SIGARA','3',20,'TL','3',NULL)");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,2)");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,MADI2,KONAKLAMA,HLIMITI) VALUES "
               "(10,'101','AYŞE KAYA','ALİ KAYA','SOLD',0)");
        if (cashAccount)
            RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA) VALUES (99,'T9999','PEŞİN','SOLD')");
        RunSQL(
            "INSERT INTO PERSONEL (KODU,ADISOYADI,KARTNO,KARTTURU) VALUES ('P7','MEHMET ÖZ','7007','MUDUR')");
        WriteParam("Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0");
        Pos() = PosContext{};
        Pos().CurrentWaiter = Pos().LoginWaiter = "01";
        Pos().readOptions();
        fdm.CreateCheck("1", 2);
        fdm.AddLine("F1", 1);
        fdm.AddLine("D1", 1);
        TDDSet& h = fdm.tAdisyon;
        h.setValue("ADISYONNO", "A-55");
        h.setValue("MKNO", 10);
        h.post();
    }
    void pay(double cash, double folio) {
        TDDSet& h = fdm.tAdisyon;
        h.edit();
        h.setValue("ONAKIT", cash);
        h.setValue("OACIK", folio);
        Settlement::settleAndClose(fdm);
    }
    // FOLYONO, GELIRGRUBU, BORC, IADE, KISINO, ENO of every row, in order.
    QStringList rows() {
        QStringList out;
        for (auto q = FSDM->DB.exec(
                 "SELECT FOLYONO, GELIRGRUBU, BORC, COALESCE(IADE,''), KISINO, ENO FROM FOLYOISL "
                 "ORDER BY FOLYONO, GELIRGRUBU");
             q.next();)
            out << QString("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            Money::format(q.value(2).toDouble()), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString());
        return out;
    }
};

} // namespace

class TestRoomCharge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    // 100 (food 60, drinks 40) paid 30 in cash and 70 on the folio: the guest's rows 42 and 28, the
    // cash account's 18 and 12; paying again the same day leaves the same four rows.
    void splitsByRevenueGroup() {
        Hotel hotel;
        const QStringList expected{"10 01 42,00  1 A-55", "10 02 28,00  1 A-55", "99 01 18,00  1 A-55",
                                   "99 02 12,00  1 A-55"};
        hotel.pay(30, 70);
        QCOMPARE(hotel.rows(), expected);
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("Z1"));
        hotel.fdm.OpenCheck("", hotel.fdm.checkCounter());
        hotel.pay(30, 70);
        QCOMPARE(hotel.rows(), expected);
    }

    // All on the folio writes nothing on the cash account; a group of returns is marked; shares that
    // do not divide evenly still add up to what was paid each way.
    void sharesAndReturns() {
        {
            Hotel hotel;
            hotel.fdm.AddLine("D1", -2);
            hotel.pay(0, 20);
            QCOMPARE(hotel.rows(), (QStringList{"10 01 60,00  1 A-55", "10 02 -40,00 E 1 A-55"}));
        }
        Hotel thirds;
        thirds.fdm.AddLine("F1", 1); // 160: a third of it is 53,33…
        thirds.pay(106.67, 53.33);
        QCOMPARE(thirds.rows().size(), 4);
        QCOMPARE(SqlLookup("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO='10'").toDouble(), 53.33);
        QCOMPARE(SqlLookup("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO='99'").toDouble(), 106.67);
    }

    // Refused whole, before anything is kept: a folio row the database refuses, a product without a
    // revenue group, a cash part when the hotel has no cash account. The check stays open.
    void refusedWhole_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("row refused") << "refused"
                                     << "ADISYON HESABA ISLENEMEDI ! ";
        QTest::newRow("cash-account row refused after the guest's") << "cash rows"
                                                                    << "ADISYON HESABA ISLENEMEDI ! ";
        QTest::newRow("no revenue group") << "orphan"
                                          << "Gelir grubu tanımsız ürün folyoya işlenemez: X1";
        QTest::newRow("no cash account") << "cash"
                                         << "işlenemez.";
    }
    void refusedWhole() {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        Hotel hotel(cause != "cash");
        if (cause == "refused")
            hotel.t.refuse("FOLYOISL", "INSERT");
        if (cause == "cash rows")
            hotel.t.refuse("FOLYOISL", "INSERT", "NEW.FOLYONO = '99'");
        if (cause == "orphan")
            hotel.fdm.AddLine("X1", 1);
        try {
            hotel.pay(30, hotel.fdm.tAdisyon.asFloat("TOPLAM") - 30);
            QFAIL("paid");
        } catch (const ValidationError& e) {
            QVERIFY2(e.message.endsWith(message), qPrintable(e.message));
        }
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FOLYOISL"), QString("0"));
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("1"));
        QCOMPARE(hotel.fdm.tAdisyon.asFloat("ONAKIT"), 30.0); // still on the screen
    }

    // A staff meal goes on the staff account, by its code as text; an unknown code is refused. A check
    // paid again loses what it posted before, on either ledger: moved from a room to staff it leaves no
    // folio rows behind, and paid twice it is on the staff account once.
    void staffMeal() {
        Hotel hotel;
        TDDSet& h = hotel.fdm.tAdisyon;
        hotel.pay(0, 100);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FOLYOISL"), QString("2"));
        hotel.fdm.OpenCheck("", hotel.fdm.checkCounter());
        h.edit();
        h.setValue("MKNO", 0);
        h.setValue("TUR", "PERSONEL");
        h.setValue("MUSTERIKODU", "P8");
        h.post();
        QVERIFY_THROWS_EXCEPTION(ValidationError, hotel.pay(0, 100));
        h.edit();
        h.setValue("MUSTERIKODU", "P7");
        h.post();
        hotel.pay(0, 100);
        hotel.fdm.OpenCheck("", hotel.fdm.checkCounter());
        hotel.pay(0, 100);
        auto q = FSDM->DB.exec("SELECT KODU, BORC, ACOUNTER, ENO, YETKILI FROM PERSISL");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("P7"));
        QCOMPARE(q.value(1).toDouble(), 100.0);
        QCOMPARE(q.value(2).toInt(), hotel.fdm.checkCounter());
        QCOMPARE(q.value(3).toString(), QString("A-55"));
        QVERIFY(!q.next());
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FOLYOISL"), QString("0"));
    }

    // "Hesap Kontrol" on the room selection screen: by room or card, a staff card of any other
    // kind is a staff meal; stays that cannot be charged are refused with the screen's messages.
    void findsTheAccount_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("found");
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "Hesabı Seçiniz";
        QTest::newRow("unknown room") << "105"
                                      << ""
                                      << "Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz";
        QTest::newRow("third person's card") << ""
                                             << "3003"
                                             << "SATIS 3 101";
        QTest::newRow("room wins") << "101"
                                   << "3003"
                                   << "SATIS 2 101";
        QTest::newRow("staff card of another kind") << ""
                                                    << "7007"
                                                    << "PERSONEL 1 P7";
        QTest::newRow("unknown card") << ""
                                      << "9999"
                                      << "Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz";
        QTest::newRow("departed") << "G102"
                                  << ""
                                  << "CheckOut Olmuş Odaya İşlem Girilemez";
        QTest::newRow("house use") << "103"
                                   << ""
                                   << "Adisyon Kesebilmek İçin Konaklama Şekli SOLD veya COMP olmalıdır";
    }
    void findsTheAccount() {
        QFETCH(QString, room);
        QFETCH(QString, card);
        QFETCH(QString, found);
        Hotel hotel;
        RunSQL("UPDATE CIN SET MKARTNO3='3003', MADI3='CAN KAYA' WHERE KNO=10");
        RunSQL("INSERT INTO CIN (KNO,ODANO,KONAKLAMA) VALUES (11,'G102','SOLD'),(12,'103','H/USE')");
        try {
            const RoomSelection::Account a = RoomSelection::check(room, card, "2");
            QCOMPARE(a.kind + " " + a.person + " " +
                         (a.isStay() ? a.stay.value("ODANO").toString() : a.staff.value("KODU").toString()),
                     found);
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, found);
        }
    }

    // "&Hesabı Seç": the card's person and name go on the check; over the limit or on a locked folio
    // the check keeps what it had. "Tanımla" gives a room its two cards, no more.
    void selectsAndDefines() {
        Hotel hotel;
        RunSQL("UPDATE CIN SET MKARTNO3='3003', MADI3='CAN KAYA' WHERE KNO=10");
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA,HLIMITI,AUTHCODE) VALUES "
               "(20,'201','ELA SU','SOLD',150,''),(21,'202','LOCK','SOLD',0,'LOCKED')");
        RoomSelection::select(hotel.fdm, "", "3003");
        TDDSet& h = hotel.fdm.tAdisyon;
        QCOMPARE(SqlLookup("SELECT MKNO || '/' || FKISINO || '/' || MODAADI || '/' || MODANO FROM ADISYON")
                     .replace(".0", ""),
                 QString("10/3/CAN KAYA/101"));

        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "1");
        RunSQL("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES ('20',80,'1')");
        QVERIFY_THROWS_EXCEPTION(ValidationError, RoomSelection::select(hotel.fdm, "201", ""));
        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "0");
        QVERIFY_THROWS_EXCEPTION(ValidationError, RoomSelection::select(hotel.fdm, "202", ""));
        QCOMPARE(h.asFloat("MKNO"), 10.0);
        QCOMPARE(SqlLookup("SELECT MODANO FROM ADISYON"), QString("101"));

        RoomSelection::select(hotel.fdm, "", "7007");
        QCOMPARE(SqlLookup("SELECT TUR || '/' || MUSTERIKODU || '/' || MKNO FROM ADISYON").replace(".0", ""),
                 QString("PERSONEL/P7/0"));
        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "1");
        RoomSelection::select(hotel.fdm, "T9999", ""); // the cash account has no limit
        QCOMPARE(SqlLookup("SELECT MODANO FROM ADISYON"), QString("T9999"));
        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "0");

        QVERIFY_THROWS_EXCEPTION(ValidationError, RoomSelection::defineCard("201", ""));
        RoomSelection::defineCard("201", "5101");
        RoomSelection::defineCard("201", "5102");
        try {
            RoomSelection::defineCard("201", "5103");
            QFAIL("a third card");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Bu odaya ait kartlar zaten tanımlı."));
        }
        QCOMPARE(RoomSelection::stayOfCard("5102").value("ODANO").toString(), QString("201"));
        // A card still on a departed stay: the guest in the house has it; on another guest's stay it
        // is not given out again.
        RunSQL("INSERT INTO CIN (KNO,ODANO,MKARTNO1,KONAKLAMA) VALUES (30,'G301','3003','SOLD')");
        QString person;
        QCOMPARE(RoomSelection::stayOfCard("3003", &person).value("ODANO").toString(), QString("101"));
        QCOMPARE(person, QString("3"));
        RunSQL("UPDATE CIN SET MKARTNO2=NULL WHERE KNO=20");
        try {
            RoomSelection::defineCard("201", "3003");
            QFAIL("a card of room 101 given to 201");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Bu kart 101 nolu odaya tanımlı."));
        }
    }

    // Each screen reads its own spelling of the cash-account switch; FCOMP and H/USE stays only with
    // their switches on.
    void switchesOfEachScreen_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("said");
        const QString cash = "Peşin Hesaba Adisyon Kesilemez";
        QTest::newRow("selection, its key") << "Folyo" << "Peşin Folyoya Adisyon Kesebilsin" << "0" << "select"
                                            << "T9999" << cash;
        QTest::newRow("selection, the other key") << "Folyo" << "Pesin Folyoya Adisyon Kesilebilir" << "0"
                                                  << "select" << "T9999" << "";
        QTest::newRow("payment, its key") << "Folyo" << "Pesin Folyoya Adisyon Kesilebilir" << "0" << "pay"
                                          << "T9999" << cash;
        QTest::newRow("payment, the other key") << "Folyo" << "Peşin Folyoya Adisyon Kesebilsin" << "0" << "pay"
                                                << "T9999" << "";
        QTest::newRow("FCOMP off") << "Adisyon" << "FCOMP Odaya Adisyon Kesilebilir" << "0" << "pay" << "104"
                                   << "Çalışma Parametrelerinize Göre FCOMP Odaya Adisyon Kesemezsiniz";
        QTest::newRow("FCOMP on") << "Adisyon" << "FCOMP Odaya Adisyon Kesilebilir" << "1" << "pay" << "104" << "";
        QTest::newRow("H/USE off") << "Adisyon" << "HUSE Odaya Adisyon Kesilebilir" << "0" << "pay" << "105"
                                   << "Çalışma Parametrelerinize Göre HUSE Odaya Adisyon Kesemezsiniz";
        QTest::newRow("H/USE on") << "Adisyon" << "HUSE Odaya Adisyon Kesilebilir" << "1" << "pay" << "105" << "";
    }
    void switchesOfEachScreen() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(QString, room);
        QFETCH(QString, said);
        Hotel hotel;
        RunSQL("INSERT INTO CIN (KNO,ODANO,KONAKLAMA) VALUES (14,'104','FCOMP'),(15,'105','H/USE')");
        WriteParam(section, key, value);
        HotelPayment pay(hotel.fdm);
        try {
            if (screen == "select") {
                RoomSelection::select(hotel.fdm, room, "");
            } else {
                pay.show();
                pay.RoomAccountCheck(room, "");
            }
            QCOMPARE(QString(), said);
            QCOMPARE(hotel.fdm.tAdisyon.asString("MODANO"), room);
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, said);
        }
    }

    // The rest of "&Hesabı Seç" and the person step: the limit's message, the staff card's discount
    // question, the site's price statements, the persons of the stay.
    void selectionDetails() {
        Hotel hotel;
        TDDSet& h = hotel.fdm.tAdisyon;
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KONAKLAMA,HLIMITI) VALUES (20,'201','ELA SU','SOLD',100)");
        RunSQL("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES ('20',80,'1'),('20',500,'A')");
        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "1");
        h.edit();
        h.setValue("INDORAN", 70.0); // a check of 30
        h.post();
        hotel.fdm.RecalcTotals();
        QCOMPARE(h.asFloat("TOPLAM"), 30.0);
        try {
            RoomSelection::select(hotel.fdm, "201", "");
            QFAIL("over the limit");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Hesap Limiti Yetersiz"));
        }
        RunSQL("DELETE FROM FOLYOISL WHERE BORC=80");
        RoomSelection::select(hotel.fdm, "201", ""); // person "A" rows do not count
        WriteParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "0");

        RunSQL("UPDATE PERSONEL SET INDORAN=10");
        hotel.t.ui().enqueue(true);
        RoomSelection::select(hotel.fdm, "", "7007");
        QCOMPARE(hotel.t.ui().texts("question").last(), QString("Karttaki İndirim Yüzdesi %10İndirim Uygulansın mı ?"));
        QCOMPARE(h.asFloat("INDORAN"), 10.0);

        // The site's statements with the check number after them; a missing or failing one passed over.
        WriteParam("Folyo", "Folyoya Yazarken Fiyatları SQL Ile Düzenle", "1");
        QFile one(InstallFolder::path("UpdSql1.txt")), three(InstallFolder::path("UpdSql3.txt"));
        QVERIFY(one.open(QIODevice::WriteOnly) && three.open(QIODevice::WriteOnly));
        one.write("UPDATE NOSUCHTABLE SET X=1 WHERE Y=");
        three.write("UPDATE ADSSATIR SET BIRIMFIYAT=BIRIMFIYAT/2 WHERE FISCOUNTER=");
        one.close();
        three.close();
        RoomSelection::select(hotel.fdm, "101", "");
        QCOMPARE(h.asFloat("STOPLAM"), 50.0); // recomputed from the halved prices

        // The person step: within 1, 9 and the persons of the stay; 1 when none are on record.
        HotelPayment pay(hotel.fdm);
        pay.show();
        pay.stepPerson(1, "101");
        QCOMPARE(h.asString("FKISINO"), QString("1"));
        RunSQL("INSERT INTO REZKISI (KNO,ADI) VALUES (10,'AYŞE KAYA'),(10,'ALİ KAYA')");
        for (auto [step, person] : {std::pair{1, "2"}, {1, "2"}, {-1, "1"}, {-1, "1"}}) {
            pay.stepPerson(step, "101");
            QCOMPARE(h.asString("FKISINO"), QString(person));
        }
    }

    // The hotel payment screen: what an interim payment took stays, the rest goes on the folio; the
    // account by room or card with the screen's refusals; the cash account pays in cash. "&Yazdır"
    // numbers, posts and closes in one go, or leaves everything (the table too) as it was.
    void hotelPayment() {
        Hotel hotel;
        TDDSet& h = hotel.fdm.tAdisyon;
        RunSQL("UPDATE ADISYON SET ONAKIT=20");
        RunSQL("UPDATE CIN SET MKARTNO3='3003' WHERE KNO=10");
        RunSQL("INSERT INTO CIN (KNO,ODANO,KONAKLAMA,AUTHCODE) VALUES (21,'202','SOLD','LOCKED')");
        hotel.fdm.OpenCheck("1");
        HotelPayment pay(hotel.fdm);
        pay.show();
        QCOMPARE(h.asFloat("ONAKIT") + h.asFloat("OACIK"), 100.0);
        QCOMPARE(h.asFloat("OACIK"), 80.0);
        auto refused = [&](const QString& room, const QString& card, const QString& message) {
            try {
                pay.RoomAccountCheck(room, card);
                QFAIL(qPrintable("accepted: " + room + card));
            } catch (const ValidationError& e) {
                QCOMPARE(e.message, message);
            }
        };
        refused("105", "", "105 nolu oda Konaklayanlar listesinde bulunamadı.");
        refused("202", "", "Kilitlenmiş Folyoya İşlem Girilemez");
        refused("", "", "Lütfen Oda veya Kart Numarasını Giriniz.");
        pay.RoomAccountCheck("T9999", "");
        QVERIFY(!pay.folioAllowed());
        QCOMPARE(h.asFloat("ONAKIT"), 100.0);
        pay.whole(HotelPayment::Kind::Folio); // no folio on the cash account
        QCOMPARE(h.asFloat("OACIK"), 0.0);
        pay.RoomAccountCheck("", "3003");
        QCOMPARE(h.asString("FKISINO"), QString("3"));
        QCOMPARE(h.asString("MODANO"), QString("101"));
        QCOMPARE(h.asFloat("OACIK"), 80.0);
        pay.whole(HotelPayment::Kind::Card);
        QCOMPARE(h.asFloat("OKK") + h.asFloat("ONAKIT"), 100.0);
        h.setValue("OKK", 90.0);
        QVERIFY_THROWS_EXCEPTION(ValidationError, pay.remaining(HotelPayment::Kind::Folio));
        pay.whole(HotelPayment::Kind::Folio);
        h.setValue("ONAKIT", 30.0); // 10 more in cash now
        pay.remaining(HotelPayment::Kind::Folio);
        QCOMPARE(h.asFloat("OACIK"), 70.0);

        hotel.t.refuse("FOLYOISL", "INSERT");
        try {
            pay.print("A-56");
            QFAIL("posted");
        } catch (const ValidationError& e) {
            QVERIFY(e.message.endsWith("ADISYON HESABA ISLENEMEDI ! "));
        }
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || COALESCE(FISNO,0) FROM ADISYON"), QString("1/0"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("2"));
        hotel.t.allow("FOLYOISL", "INSERT");
        // After a refused print the account is found again before the next one.
        try {
            pay.print("A-56");
            QFAIL("printed without \"Oda Bul\"");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Lütfen Oda veya Kart Numarasını Giriniz."));
        }
        pay.RoomAccountCheck("", "3003");
        // What the interim payment took cannot move onto the folio.
        h.setValue("ONAKIT", 0.0);
        h.setValue("OACIK", 100.0);
        try {
            pay.print("A-56");
            QFAIL("moved the interim payment");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Ara ödemede alınan tutar azaltılamaz."));
        }
        h.setValue("ONAKIT", 30.0);
        h.setValue("OACIK", 70.0);
        // The folio rows carry the receipt number the payment drew.
        WriteParam("Adisyon", "Folyaya FisNo Yerine AdisyonNo Gonder", "0");
        QVERIFY(pay.print("A-56"));
        // Paid partly in cash: the banded invoice follows (its design made here, to be drawn; nothing printed).
        QVERIFY(hotel.t.ui().texts("big").contains("Fatura Yazdırılacaktır ; Lütfen Faturayı Yazıcıya Takınız "));
        QVERIFY(QFile::exists(InstallFolder::path("FR3/AdsFatura.FR3")));
        QCOMPARE(hotel.t.ui().texts("error").last(), QString("Ödeme alındı; fatura yazdırılamadı."));
        const QString receipt = SqlLookup("SELECT FISNO FROM ADISYON");
        QVERIFY(receipt.toInt() > 0);
        QStringList expected;
        for (const char* row : {"10 01 42,00  3 ", "10 02 28,00  3 ", "99 01 18,00  3 ", "99 02 12,00  3 "})
            expected << row + receipt;
        QCOMPARE(hotel.rows(), expected);
        QCOMPARE(
            SqlLookup("SELECT MASANO || '/' || MUSTERIBAKIYE || '/' || (SELECT MIN(YAZ) FROM ADSSATIR) FROM "
                      "ADISYON")
                .replace(".0", ""),
            QString("Z1/70/1"));
        QVERIFY(SqlLookup("SELECT FISNO FROM ADISYON").toInt() > 0);
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("3"));
        QVERIFY(!hotel.fdm.hasCheck());
    }
};

QTEST_GUILESS_MAIN(TestRoomCharge)
#include "test_room_charge.moc"
