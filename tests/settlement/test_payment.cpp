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

    // A line another terminal adds after the sum was checked would close the check short: the
    // payment is refused whole. The direct-sale table opens all in cash; a staff check is paid on
    // account (in member mode too). A print after payment does not undo it.
    void paymentRulesAtTheEdges() {
        Fixture f;
        PrinterPort printer;
        f.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   printer.uri());
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1");
        f.fdm.OpenCheck("1");
        const QString before = f.stored();
        {
            RestaurantPayment payment(f.fdm);
            payment.show();
            Payment::restaurantWhole(f.fdm.tAdisyon, K::Cash);
            RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,INDORAN,YAZ,SIP) VALUES "
                   "(?,'A01',1,100,100,0,0,0)",
                   {f.fdm.checkCounter()});
            try {
                payment.ok();
                QFAIL("closed short");
            } catch (const ValidationError& e) {
                QCOMPARE(e.message, QString("Adisyona bu arada yeni satır eklendi; ödemeyi yeniden alınız."));
            }
            QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("1"));
            QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("2"));
            QVERIFY(!payment.closed());
        }

        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','9999',1,1)");
        f.fdm.CreateCheck("9999", 1);
        f.fdm.AddLine("A01", 2);
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1, TUR='PERSONEL', MUSTERIID=7 WHERE MASANO='9999'");
        f.fdm.OpenCheck("9999");
        Pos().IntegrationMode = "2";
        WriteParam("Adisyon", "Ödeme Aldan Sonra Adisyon Tekrar Yazsın", "1");
        RestaurantPayment payment(f.fdm);
        payment.show();
        QCOMPARE(f.fdm.tAdisyon.asFloat("ONAKIT"), 200.0);
        QVERIFY_THROWS_EXCEPTION(ValidationError, payment.ok()); // a staff meal is not paid in cash
        Payment::restaurantWhole(f.fdm.tAdisyon, K::Account);
        QVERIFY(payment.ok());
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON WHERE TUR='PERSONEL'"), QString("Z9999"));
        QTRY_COMPARE(printer.jobs, 1);
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='9999'"), QString("3"));
    }

    // The payment button: an empty check is deleted; an unprinted one is printed first when asked
    // (No stops, a refused printer stops); hotel mode says its screen is not there; the screen's
    // answer ends it and the invoice is offered only when nothing is on account.
    void paymentButton() {
        Fixture f;
        PrinterPort printer;
        f.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        f.t.writeTemplate("DVFatura.RPF", "Fatura [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   testsupport::refusingPrinterUri());
        WriteParam("Fatura", "Adisyon Hesap Kapattan Sonra Fatura Kessin", "0");
        int screens = 0;
        PaymentFlow::Screens pay;
        pay.restaurant = [&screens](TFDM& fdm) {
            ++screens;
            RestaurantPayment payment(fdm);
            payment.show();
            Payment::restaurantWhole(fdm.tAdisyon, K::Cash);
            return payment.ok();
        };
        using O = PaymentFlow::Outcome;
        f.t.ui().enqueue(false);
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), O::Stopped);
        QCOMPARE(f.t.ui().texts().value(0),
                 QString("Adisyon Yazdırılmadan Ödeme Alınamaz; Önce Adisyonu Yazdırmak İster misiniz ?"));
        f.t.ui().enqueue(true); // the printer refuses: no payment
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), O::Stopped);
        QCOMPARE(screens, 0);
        QVERIFY(f.fdm.hasCheck());

        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   printer.uri());
        Pos().IntegrationMode = "0";
        RunSQL("UPDATE ADISYON SET MKNO=5");
        f.fdm.OpenCheck("1");
        f.t.ui().enqueue(true);
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), O::Stopped);
        QVERIFY(f.t.ui().texts().contains(PaymentFlow::hotelScreenMissing()));
        QCOMPARE(screens, 0);
        QTRY_COMPARE(printer.jobs, 1); // printed; the hotel's payment comes later

        Pos().IntegrationMode = "1";
        f.fdm.OpenCheck("1");
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), O::Paid);
        QCOMPARE(screens, 1);
        QVERIFY(!f.fdm.hasCheck());
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("Z1"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("3"));

        RunSQL("UPDATE MASALAR SET STATU=1");
        f.fdm.CreateCheck("1", 1);
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), O::EmptyCheckDeleted);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM ADISYON"), QString("1"));
        QCOMPARE(screens, 1);
    }

    // A kind button pressed on another terminal posts at once: this terminal's payment, whose screen read
    // the check before, is refused once and taken again from what is stored, and the check closes with
    // what this screen took. The other terminal, its check paid meanwhile, can neither pay nor post again.
    void paymentLeftOnAnotherTerminal() {
        Fixture f;
        RunSQL("UPDATE ADISYON SET YAZCOUNT=1, KSAATI=ASAATI");
        PaymentFlow::Screens pay;
        pay.restaurant = [](TFDM& fdm) {
            RestaurantPayment payment(fdm);
            payment.show();
            Payment::restaurantWhole(fdm.tAdisyon, K::Cash);
            return payment.ok();
        };
        QVERIFY(f.fdm.OpenCheck("1")); // read before the other terminal's button
        TFDM other;
        QVERIFY(other.OpenCheck("1"));
        RestaurantPayment late(other);
        late.show();
        Payment::restaurantWhole(other.tAdisyon, K::Card);
        QCOMPARE(SqlLookup("SELECT OKK FROM ADISYON").toDouble(), 100.0);
        QVERIFY_THROWS_EXCEPTION(ValidationError, PaymentFlow::BtnOdemeAlClick(f.fdm, pay));
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("1"));
        QVERIFY(f.fdm.OpenCheck("1")); // the waiter touches the table again
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), PaymentFlow::Outcome::Paid);
        QCOMPARE(
            SqlLookup("SELECT MASANO || '/' || CAST(ONAKIT AS INTEGER) || '/' || CAST(OKK AS INTEGER) FROM "
                      "ADISYON"),
            QString("Z1/100/0"));
        // The other terminal's "Tamam" now, twice, and a kind button: the check is paid and left its screen;
        // nothing is written.
        QVERIFY_THROWS_EXCEPTION(ValidationError, late.ok());
        QVERIFY_THROWS_EXCEPTION(ValidationError, late.ok());
        QVERIFY_THROWS_EXCEPTION(ValidationError, Payment::restaurantWhole(other.tAdisyon, K::Voucher));
        QCOMPARE(
            SqlLookup("SELECT MASANO || '/' || CAST(ONAKIT AS INTEGER) || '/' || CAST(OKK AS INTEGER) FROM "
                      "ADISYON"),
            QString("Z1/100/0"));
    }

    // The closing receipt: after "No" the check is paid and closed and the table waits; the second
    // "&Ödeme Al" posts nothing again, prints the receipt and frees the table. A check never printed
    // is printed inside the payment and taken again for the receipt.
    void closingReceiptAfterNo() {
        Fixture f;
        PrinterPort printer;
        f.t.writeTemplate("ADISYON.RPF", "Masa [MASANO]\r\n--\r\n{[URUNKODU]}\r\n");
        f.t.writeTemplate("AdsHKapat.Rpf", "Kapandi [MASANO] [FISNO]\r\n--\r\n{[URUNKODU]}\r\n");
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   printer.uri());
        WriteParam("Adisyon", "Ödeme Aldan Sonra Sadece Hesap Kapat Bilgisi Tekrar Yazsın", "1");
        RunSQL("UPDATE ADISYON SET MUSTERIID=7");
        f.fdm.OpenCheck("1");
        RestaurantPayment payment(f.fdm);
        payment.show();
        f.pay({{K::Account, 100}});
        f.t.ui().enqueue(true);  // "Adisyon Yazdırılacaktır; Lütfen Onaylayınız"
        f.t.ui().enqueue(false); // "Hesap Kapatmak İçin Adisyonu Tekrar Takınız"
        QVERIFY(!payment.ok());
        QVERIFY(payment.closed());
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || YAZCOUNT FROM ADISYON"), QString("Z1/1"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("2"));
        f.t.ui().enqueue(true);
        QVERIFY(payment.ok());
        QCOMPARE(SqlLookup("SELECT MASANO || '/' || YAZCOUNT FROM ADISYON"), QString("Z1/1"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTISL"), QString("1"));
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("3"));
        QTRY_COMPARE(printer.jobs, 2);
        QVERIFY2(printer.slips[1].startsWith("Kapandi Z1 "), printer.slips[1]);
    }

    // Fast food: the waiter's running check is paid, closed once and replaced by the next one; on
    // account needs a customer.
    void fastFoodGetsTheNextCheck() {
        Fixture f;
        Pos().TableServiceMode = false;
        RunSQL("UPDATE ADISYON SET MASANO='01'");
        f.fdm.OpenCheck("01");
        const int first = f.fdm.checkCounter();
        PaymentFlow::Screens pay;
        pay.fastFood = [](TFDM& fdm) {
            FastFoodPayment payment(fdm);
            payment.show();
            Payment::fastFoodWhole(fdm.tAdisyon, K::Account);
            // A new check names the cash account as its customer code, so the customer rule refuses.
            try {
                payment.ok();
                return false;
            } catch (const ValidationError& e) {
                if (e.message != "Musteri Tanımsız")
                    return false;
            }
            Payment::fastFoodWhole(fdm.tAdisyon, K::Voucher2);
            payment.tendered(200);
            payment.recalc();
            if (fdm.tAdisyon.asFloat("PUSTU") != 100)
                return false; // the change
            return payment.ok();
        };
        QCOMPARE(PaymentFlow::BtnOdemeAlClick(f.fdm, pay), PaymentFlow::Outcome::Paid);
        auto q = FSDM->DB.exec("SELECT MASANO, OTICKET2, VPARA FROM ADISYON WHERE FISCOUNTER=?", {first});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Z01")); // closed once
        QCOMPARE(q.value(1).toDouble(), 100.0);
        QCOMPARE(q.value(2).toDouble(), 200.0);
        QVERIFY(f.fdm.hasCheck());
        QVERIFY(f.fdm.checkCounter() != first);
        QCOMPARE(f.fdm.tAdisyon.asString("MASANO"), QString("01"));
    }

    // Part paid ahead: exactly the remaining is taken and marks the table; a cent more is refused.
    void interimPayment() {
        Fixture f;
        const QString before = f.stored();
        QVERIFY_THROWS_EXCEPTION(ValidationError, InterimPayment::take(f.fdm, 60, 40.01, 0, 0));
        QCOMPARE(f.stored(), before);
        InterimPayment::take(f.fdm, 59.60, 0, 0, 0);
        QCOMPARE(InterimPayment::remaining(f.fdm.tAdisyon), 40.40);
        InterimPayment::take(f.fdm, 0, 40.40, 0, 0);
        QCOMPARE(SqlLookup("SELECT STATU FROM MASALAR WHERE MASANO='1'"), QString("6"));
        QCOMPARE(SqlLookup("SELECT MASANO FROM ADISYON"), QString("1"));
        try {
            InterimPayment::take(f.fdm, 0.01, 0, 0, 0);
            QFAIL("more than the remaining");
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, QString("Ödeme Kalan Tutardan Fazla; Lütfen Düzeltiniz"));
        }
    }

    // Rates from the parameters lose their points and blanks; what is not a number is 1.700.000;
    // the rate shown becomes the payment's view rate. A missing list is written from the built-in one.
    void ratesListsAndCards() {
        Fixture f;
        WriteParam("Fiyat", "Kuru Çalışma Parametrelerinden Oku ", "1");
        WriteParam("Döviz", "USD Kuru", "1.234.567");
        WriteParam("Döviz", "GBP Kuru", "yok");
        QCOMPARE(CurrencyEquivalents::rate("USD"), 1234567.0);
        QCOMPARE(CurrencyEquivalents::rate("GBP"), 1700000.0);
        WriteParam("Döviz", "EURO Kuru", "50");
        QCOMPARE(CurrencyEquivalents::ShowCurrencyEquivalents(f.fdm.tAdisyon, "EURO").value(0),
                 QString("2,00"));
        QCOMPARE(Pos().PaymentViewRate, 50.0);

        QVERIFY(!QFile::exists(f.t.home() + "/TicketTip.Txt"));
        QCOMPARE(ChoiceLists::voucherIssuers(), (QStringList{"MULTINET", "TICKET", "SODEXHO"}));
        QFile file(f.t.home() + "/TicketTip.Txt");
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write("EDENRED\r\nSETCARD\r\n");
        file.close();
        QCOMPARE(ChoiceLists::voucherIssuers(), (QStringList{"EDENRED", "SETCARD"}));

        QVERIFY_THROWS_EXCEPTION(ValidationError, CustomerCard::attach(f.fdm, "K-8"));
        CustomerCard::attach(f.fdm, "K-7");
        QCOMPARE(SqlLookup("SELECT MUSTERIID FROM ADISYON"), QString("7"));
    }
};

QTEST_GUILESS_MAIN(TestPayment)
#include "test_payment.moc"
