// The delivery order screen's work on the open check: the new delivery check on a free table, where a call
// lands and where it waits, the calls log, the address kept on a card, items added, the order stored or
// given up; on both engines.
#include "BusinessDate.h"
#include "Clock.h"
#include "DeliveryCheck.h"
#include "Errors.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosTables.h"
#include "Queries.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using settlement::DeliveryCheck;
using testsupport::TestDatabase;

namespace {

QString rows(const QString& sql) {
    QStringList out;
    for (auto q = FSDM->DB.exec(sql); q.next();) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out.join(';');
}

struct Delivery {
    TestDatabase t;
    pos::TFDM fdm;
    Delivery() {
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(19, 5)));
        SetProgramDate(QDate(2026, 12, 13));
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        DeliveryCheck::forgetWaitingCall();
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B'),('05','PAKET "
               "SERVIS',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('05','PAKET01',1,0),"
               "('05','PAKET02',1,0),('05','PAKET03',1,0),('01','1',4,0)");
        RunSQL(
            "INSERT INTO URUN (KODU,ADI,GRUP,FIYAT) VALUES ('L1','LAHMACUN','1',60),('A1','AYRAN','2',20)");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,TEL,ADRES1,IPTAL) VALUES "
               "(1,'C1','AYŞE','02125550000','Çiçek Sk. 3',0)");
    }
    ~Delivery() {
        Clock::setFixed({});
        DeliveryCheck::forgetWaitingCall();
    }
    QString header(const QString& fields) const {
        QStringList out;
        for (const QString& f : fields.split(','))
            out << fdm.tAdisyon.asString(f);
        return out.join('|');
    }
};

} // namespace

class TestDeliveryCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    // The first call lands on the new check; the next waits for the next new delivery check, which takes
    // it. Every call is logged with its card and its check.
    void callsLandOnNewChecksOnly() {
        Delivery d;
        DeliveryCheck screen(d.fdm);
        screen.open();
        QVERIFY(d.fdm.isNewCheck());
        QCOMPARE(d.header("DEPKODU,MASANO,KISI"), QString("05|PAKET01|1"));
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON"), QString("0")); // not stored before "&Siparişe Devam"
        const int first = d.fdm.tAdisyon.asInt("FISCOUNTER");

        QCOMPARE(screen.takeIncomingCall("1", "02125550000"), QString("1 : 02125550000 AYŞE"));
        QCOMPARE(d.header("MUSTERIID,MUSTERIKODU,FUNVANI,FADRESI1"), QString("1|C1|AYŞE|Çiçek Sk. 3"));
        QCOMPARE(screen.takeIncomingCall("2", "05551112233"), QString("2 : 05551112233 "));
        QCOMPARE(d.header("MUSTERIID,MUSTERIKODU"), QString("1|C1")); // the second caller changed nothing
        QCOMPARE(DeliveryCheck::waitingCall()->number, QString("05551112233"));

        QCOMPARE(screen.proceed(), first);
        QCOMPARE(rows("SELECT MASANO,MUSTERIID,KISI FROM ADISYON"), QString("PAKET01|1|1"));

        d.fdm.CloseCheckDatasets();
        DeliveryCheck next(d.fdm);
        next.open();
        QCOMPARE(d.header("MASANO,MUSTERIKODU"), QString("PAKET02|05551112233"));
        QVERIFY(!DeliveryCheck::waitingCall());
        const int second = d.fdm.tAdisyon.asInt("FISCOUNTER");
        const auto& dialect = d.t.db().dialect();
        QCOMPARE(rows("SELECT TEL,ACIKLAMA,REHBERID,FISCOUNTER,YETKILI FROM CALLS ORDER BY CALLID"),
                 QString("02125550000|02125550000|1|%1|01;05551112233|05551112233|-1|%2|01")
                     .arg(first)
                     .arg(second));
        auto when = FSDM->DB.exec("SELECT TARIH,SAAT FROM CALLS");
        QVERIFY(when.next());
        QCOMPARE(dialect.fromDb(when.value(0), FieldKind::DateTime).toDateTime(),
                 QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        QCOMPARE(dialect.fromDb(when.value(1), FieldKind::DateTime).toDateTime().time(), QTime(19, 5));

        // "&Vazgeç": the new check is not stored.
        next.giveUp();
        QVERIFY(!d.fdm.isNewCheck() && !d.fdm.hasCheck());
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON"), QString("1"));
    }

    // A call that opens the screen takes its new check, and the call that waited is let go; a waiting
    // call older than the limit is nobody's order any more.
    void newestCallerFirst() {
        Delivery d;
        d.fdm.CreateCheck("1", 2);
        DeliveryCheck table(d.fdm);
        table.open();
        table.takeIncomingCall("1", "05551112233"); // waits: a table's check is on the screen
        d.fdm.CloseCheckDatasets();

        DeliveryCheck byCall(d.fdm);
        byCall.open(true);
        QCOMPARE(byCall.takeIncomingCall("1", "02125550000"), QString("1 : 02125550000 AYŞE"));
        QCOMPARE(d.header("MASANO,MUSTERIID"), QString("PAKET01|1"));
        QVERIFY(!DeliveryCheck::waitingCall());
        byCall.giveUp();
        QCOMPARE(rows("SELECT TEL,FISCOUNTER FROM CALLS ORDER BY CALLID"),
                 QString("05551112233|0;02125550000|0")); // the check it went onto was never stored

        byCall.open();
        byCall.takeIncomingCall("1", "05551112233"); // waits: the new check has its caller
        byCall.giveUp();
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(19, 5 + 11)));
        DeliveryCheck later(d.fdm);
        later.open();
        QCOMPARE(d.header("MUSTERIKODU,MUSTERIID"), QString(pos::Pos().CashAccountKno + "|"));
    }

    // A table's check on the screen is never given a caller.
    void callOnTablesCheckWaits() {
        Delivery d;
        d.fdm.CreateCheck("1", 2);
        DeliveryCheck screen(d.fdm);
        screen.open();
        QCOMPARE(d.header("DEPKODU,MASANO"), QString("01|1"));
        QCOMPARE(screen.takeIncomingCall("1", "02125550000"), QString("1 : 02125550000 AYŞE"));
        QCOMPARE(rows("SELECT MASANO,COALESCE(MUSTERIID,0),MUSTERIADI FROM ADISYON"), QString("1|0|GENEL"));
        QCOMPARE(d.header("MUSTERIID"), QString(""));
        QVERIFY(DeliveryCheck::waitingCall());
    }

    // A caller without a card: the number is the customer code, and "Bu Adresi Kaydet" makes it a card that
    // the next call finds.
    void unknownCallerBecomesCard() {
        Delivery d;
        DeliveryCheck screen(d.fdm);
        screen.open();
        screen.takeIncomingCall("1", "05321234567");
        QCOMPARE(d.header("MUSTERIKODU"), QString("05321234567"));
        d.fdm.tAdisyon.setValue("FUNVANI", "MERT");
        d.fdm.tAdisyon.setValue("FADRESI1", "Lale Sk. 5");
        QCOMPARE(screen.saveAddress(), QString("05321234567 Listeye Eklendi"));
        d.fdm.tAdisyon.setValue("FADRESI1", "Lale Sk. 7");
        QCOMPARE(screen.saveAddress(), QString("05321234567 Listede Vardı Güncelleştirildi"));
        QCOMPARE(rows("SELECT UNVAN,ADRES1,COALESCE(IPTAL,0) FROM MUSTERI WHERE KODU='05321234567'"),
                 QString("MERT|Lale Sk. 7|0"));
        QCOMPARE(rows("SELECT COUNT(*) FROM MUSTERI WHERE MUSTERIID>1"), QString("1"));
        screen.giveUp();
        DeliveryCheck again(d.fdm);
        again.open();
        QCOMPARE(again.takeIncomingCall("1", "05321234567"), QString("1 : 05321234567 MERT"));
        QCOMPARE(d.header("FUNVANI,FADRESI1"), QString("MERT|Lale Sk. 7"));

        d.fdm.tAdisyon.setValue("MUSTERIKODU", "");
        bool refused = false;
        try {
            again.saveAddress();
        } catch (const ValidationError&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // "Seçili Kalemi Siparişe Ekle": the check is stored first; an unsent line grows, a sent one does not.
    void addProduct() {
        Delivery d;
        DeliveryCheck screen(d.fdm);
        screen.open();
        screen.addProduct("L1");
        QVERIFY(d.fdm.hasCheck() && !d.fdm.isNewCheck());
        screen.addProduct("L1");
        QCOMPARE(rows("SELECT URUNKODU,ADET,BIRIMFIYAT,COALESCE(SIP,0) FROM ADSSATIR"), QString("L1|2|60|0"));
        RunSQL("UPDATE ADSSATIR SET SIP=1");
        screen.addProduct("L1");
        QCOMPARE(rows("SELECT URUNKODU,ADET,COALESCE(SIP,0) FROM ADSSATIR ORDER BY [COUNTER]"),
                 QString("L1|2|1;L1|1|0"));
        QCOMPARE(rows("SELECT MASANO,TOPLAM FROM ADISYON"), QString("PAKET01|180"));
    }

    // "&Vazgeç" after items were added: the check the screen stored for them goes with them, their stock
    // back; once a line was sent it stays.
    void giveUpAfterItems() {
        Delivery d;
        RunSQL("UPDATE URUN SET KALAN=10");
        DeliveryCheck screen(d.fdm);
        screen.open();
        screen.takeIncomingCall("1", "02125550000");
        screen.addProduct("L1");
        screen.addProduct("A1");
        QCOMPARE(rows("SELECT KODU,KALAN FROM URUN ORDER BY KODU"), QString("A1|9;L1|9"));
        screen.giveUp();
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON"), QString("0"));
        QCOMPARE(rows("SELECT COUNT(*) FROM ADSSATIR"), QString("0"));
        QCOMPARE(rows("SELECT KODU,KALAN FROM URUN ORDER BY KODU"), QString("A1|10;L1|10"));
        QCOMPARE(rows("SELECT FISCOUNTER FROM CALLS"), QString("0"));

        DeliveryCheck sent(d.fdm);
        sent.open();
        sent.addProduct("L1");
        RunSQL("UPDATE ADSSATIR SET SIP=1");
        sent.giveUp();
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON"), QString("1"));
        QCOMPARE(d.t.ui().texts("info").last(),
                 QString("Sipariş verilmiş kalemleri olan paket adisyonu silinmedi; masasında duruyor."));
    }

    // The table another terminal took meanwhile, every table taken, no delivery department.
    void tablesTaken() {
        Delivery d;
        DeliveryCheck screen(d.fdm);
        screen.open();
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES "
               "(900,'05','PAKET01','SATIS',0)");
        screen.proceed();
        QCOMPARE(d.header("MASANO"), QString("PAKET02"));

        d.fdm.CloseCheckDatasets();
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES "
               "(901,'05','PAKET03','SATIS',0)");
        DeliveryCheck full(d.fdm);
        full.open();
        QVERIFY(!d.fdm.isNewCheck() && !d.fdm.hasCheck());
        QCOMPARE(d.t.ui().texts("error").value(0),
                 QString("Boş Paket Masası Kalmadı ; Lütfen Yeni Paket Masası Tanımlayınız"));
        full.takeIncomingCall("1", "02125550000");
        QVERIFY(DeliveryCheck::waitingCall());
        QCOMPARE(rows("SELECT COUNT(*) FROM ADISYON"), QString("3"));

        WriteParam("Paket", "Paket Departman Kodu", "");
        DeliveryCheck none(d.fdm);
        none.open();
        QCOMPARE(d.t.ui().texts("error").last(),
                 QString("Paket Departman Kodu  Tanımsız ; Lütfen Tanımlayınız"));
        QCOMPARE(d.header("DEPKODU,MASANO,MUSTERIID"), QString("|PAKET01|1")); // the waiting caller too
    }
};

QTEST_MAIN(TestDeliveryCheck)
#include "test_delivery_check.moc"
