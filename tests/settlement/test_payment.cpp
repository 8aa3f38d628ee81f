// Taking payment and closing a check: the sum test in cents, the ledgers and the closing in one
// transaction, the table afterwards, the interim payment and the fast-food waiter's next check.
#include "BusinessDate.h"
#include "CheckPrinting.h"
#include "ChoiceLists.h"
#include "Clock.h"
#include "CurrencyEquivalents.h"
#include "CustomerCard.h"
#include "FastFoodPayment.h"
#include "InterimPayment.h"
#include "Parameters.h"
#include "Payment.h"
#include "PaymentFlow.h"
#include "PosContext.h"
#include "PosTables.h"
#include "PrinterPort.h"
#include "PrinterRouting.h"
#include "Queries.h"
#include "RestaurantPayment.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using namespace pos;
using namespace settlement;
using output::PrinterRouting;
using testsupport::PrinterPort;
using testsupport::TestDatabase;

namespace {

struct Fixture {
    TestDatabase t;
    TFDM fdm;
    Fixture() {
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO URUN (KODU,ADI,GRUP,FIYAT,DOVIZ,TURU) VALUES ('A01','ADANA','1',100,'TL','1')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,2)");
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL,KARTNO,HLIMITI) VALUES "
               "(7,'C7','ÖRNEK TURİZM',0,'K-7',0)");
        Pos() = PosContext{};
        Pos().CurrentWaiter = Pos().LoginWaiter = "01";
        Pos().readOptions();
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "0");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        fdm.CreateCheck("1", 2);
        fdm.AddLine("A01", 1);
        Pos().SelectedTable = "1";
    }
    void pay(const QList<std::pair<Payment::Kind, double>>& amounts) {
        TDDSet& h = fdm.tAdisyon;
        if (h.state() == DataSetState::Browse)
            h.edit();
        for (auto [kind, amount] : amounts)
            h.setValue(Payment::column(kind), amount);
    }
    // What a payment may change, as stored.
    QString stored() {
        return SqlLookup("SELECT MASANO || '/' || CAST(ROUND(COALESCE(ONAKIT,0)*100) AS INTEGER) || '/' || "
                         "CAST(ROUND(COALESCE(OACIK,0)*100) AS INTEGER) || '/' || "
                         "(SELECT STATU FROM MASALAR WHERE MASANO='1') || '/' || "
                         "(SELECT COUNT(*) FROM MUSTISL) FROM ADISYON");
    }
};

using K = Payment::Kind;

} // namespace

class TestPayment : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerPosTables(); }
    void init() {
        DUVO_REQUIRE_ENGINE();
        Clock::setFixed(TestDatabase::defaultMoment());
    }

    // The seven columns together must be the total to the cent; the restaurant screen closes the
    // check and leaves the table dirty, or free with its option.
    void paysWhenTheAmountsMatch_data() {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("dirtyOption");
        QTest::addColumn<QString>("table");
        QTest::newRow("cash and card")
            << QList<int>{int(K::Cash), int(K::Card)} << QList<double>{60, 40} << true << "1"
            << "3";
        QTest::newRow("a cent short")
            << QList<int>{int(K::Cash), int(K::Card)} << QList<double>{60, 39.99} << false << "1"
            << "2";
        QTest::newRow("cents that add up")
            << QList<int>{int(K::Cash), int(K::Card)} << QList<double>{33.30, 66.70} << true << "1"
            << "3";
        QTest::newRow("third voucher counts")
            << QList<int>{int(K::Voucher3)} << QList<double>{100} << true << "1"
            << "3";
        QTest::newRow("table set free") << QList<int>{int(K::Cash)} << QList<double>{100} << true << "0"
                                        << "0";
    }
    void paysWhenTheAmountsMatch() {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<double>, amounts);
        QFETCH(bool, paid);
        QFETCH(QString, dirtyOption);
        QFETCH(QString, table);
        Fixture f;
        WriteParam("Masa İşlem", "Masa Kalkınca Masayı Kirli Statüsüne Koy", dirtyOption);
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1");
        f.fdm.OpenCheck("1");
        RestaurantPayment payment(f.fdm);
        payment.show();
        QList<std::pair<K, double>> split;
        for (int i = 0; i < kinds.size(); ++i)
            split.append({K(kinds[i]), amounts[i]});
        f.pay(split);
        QCOMPARE(payment.ok(), paid);
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString(paid ? "Z1" : "1"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), table);
        if (!paid)
            QCOMPARE(f.t.ui().texts(), QStringList{"Ödeme Tutarı Adisyon Toplamına Eşit Olmalıdır ! "});
    }

    // The kind buttons: the restaurant's leave the other vouchers alone, the fast-food ones clear
    // all six others; "Bakiye" takes what the others leave.
    void kindAndBalanceButtons() {
        Fixture f;
        TDDSet& h = f.fdm.tAdisyon;
        f.pay({{K::Voucher2, 30}, {K::Card, 20}});
        Payment::restaurantWhole(h, K::Cash);
        QCOMPARE(h.asFloat("ONAKIT"), 100.0);
        QCOMPARE(h.asFloat("OKK"), 0.0);
        QCOMPARE(h.asFloat("OTICKET2"), 30.0);
        QVERIFY(!Payment::PaymentMatchesTotal(h));
        f.pay({{K::Card, 25.5}});
        Payment::restaurantBalance(h, K::Cash);
        QCOMPARE(h.asFloat("ONAKIT"), 74.5);
        Payment::fastFoodWhole(h, K::Voucher4);
        QCOMPARE(h.asFloat("OTICKET4"), 100.0);
        QCOMPARE(h.asFloat("OTICKET2") + h.asFloat("ONAKIT") + h.asFloat("OKK"), 0.0);
        f.pay({{K::Cash, 40.25}});
        Payment::fastFoodBalance(h, K::Card);
        QCOMPARE(h.asFloat("OKK"), -40.25); // the total already lies in the voucher
        QCOMPARE(SqlLookup("SELECT OTICKET2 FROM ADISYON").toDouble(), 30.0); // fast food posts nothing
    }

    // A check that is not a sale is paid on account only; on account needs a customer in restaurant
    // mode and a ledger in member mode. Each refusal leaves the check open and unpaid.
    void refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("account");
        QTest::addColumn<QString>("message");
        QTest::newRow("staff check paid in cash")
            << "PERSONEL"
            << "1" << false << "Adisyon Türü Satış Değilse Ödeme Alınamaz; Sadece Kredi Kullanılmalıdır.";
        QTest::newRow("account without a customer") << "SATIS"
                                                    << "1" << true << "Musteri Tanımsız";
        QTest::newRow("account in member mode")
            << "SATIS"
            << "2" << true << "Üye modunda açık hesap kaydedilemez; ödemeyi başka bir türle alınız.";
    }
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(bool, account);
        QFETCH(QString, message);
        Fixture f;
        RunSQL("UPDATE ADISYON SET TUR=?, YAZCOUNT=1", {kind});
        f.fdm.OpenCheck("1");
        Pos().IntegrationMode = mode;
        const QString before = f.stored();
        RestaurantPayment payment(f.fdm);
        payment.show();
        f.pay({{account ? K::Account : K::Cash, 100}});
        QVERIFY_THROWS_EXCEPTION(ValidationError, payment.ok());
        try {
            payment.ok();
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, message);
        }
        QCOMPARE(f.stored(), before);
        QVERIFY(!payment.closed());
    }

    // The amount on account is the customer's debit, once per check however often it is paid; when
    // the ledger refuses it nothing is stored and the check stays open with what was typed.
    void customerDebitOncePerCheck() {
        Fixture f;
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1, MUSTERIID=7");
        f.fdm.OpenCheck("1");
        Pos().PaymentViewRate = 40;
        f.t.refuse("MUSTISL", "INSERT");
        {
            RestaurantPayment payment(f.fdm);
            payment.show();
            f.pay({{K::Cash, 60}, {K::Account, 40}});
            QVERIFY_THROWS_EXCEPTION(std::exception, payment.ok());
            QCOMPARE(f.stored(), QString("1/0/0/2/0"));
            QVERIFY(f.fdm.hasCheck());
            QCOMPARE(f.fdm.tAdisyon.asFloat("OACIK"), 40.0); // still on the screen
        }
        f.t.allow("MUSTISL", "INSERT");
        for (int time = 0; time < 2; ++time) {
            f.fdm.OpenCheck("", SqlLookup("SELECT FISCOUNTER FROM ADISYON").toInt());
            RestaurantPayment payment(f.fdm);
            payment.show();
            f.pay({{K::Cash, 60}, {K::Account, 40}});
            QVERIFY(payment.ok());
        }
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTISL"), QString("1"));
        auto q = FSDM->DB.exec("SELECT BORC, DBORC, KODU, MUSTERIID, OSEKLI, ACOUNTER FROM MUSTISL");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 40.0);
        QCOMPARE(q.value(1).toDouble(), 1.0); // in the currency last shown, at its rate
        QCOMPARE(q.value(2).toString(), QString("7"));
        QCOMPARE(q.value(3).toInt(), 7);
        QCOMPARE(q.value(4).toString(), QString("ADISYON"));
        QCOMPARE(q.value(5).toInt(), f.fdm.tAdisyon.asInt("FISCOUNTER"));
    }
};

QTEST_GUILESS_MAIN(TestPayment)
#include "test_payment.moc"
