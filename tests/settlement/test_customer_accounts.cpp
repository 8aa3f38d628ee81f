// Customer cards and their movements: a card's defaults and membership, its card number, the money paid in
// written with the card or not at all, the card return, the rules of a movement, the cash desk, and what
// choosing a customer does to a check; on both engines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "CustomerAccounts.h"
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
using settlement::CustomerAccounts;
using testsupport::TestDatabase;

namespace {

// The pinned clock, the program date, the movements' dates and the expected membership dates all
// derive from this one day, so changing it moves them together.
const QDate kToday(2026, 12, 13);

// Each test builds one of these first: a test database, with the clock and program date held on
// kToday. The destructor frees the clock, which is global, so the fixed time does not reach the
// next test or data row.
struct Cards {
    TestDatabase t;
    Cards() {
        Clock::setFixed(QDateTime(kToday, QTime(12, 30)));
        SetProgramDate(kToday);
        // payIn expects this code in YETKILI of the credit that a save writes.
        App().UserCode = "KASIYER";
    }
    ~Cards() { Clock::setFixed({}); }
    // A card with movements (credit, debit) of today.
    void card(int id, const QString& code, const QString& number, bool returned = false, double credit = 0,
              double debit = 0) {
        // The code also serves as the name, and every card gets NAKIT and a limit of 100.
        // cardReturn relies on the first for its question text, customerOnACheck on the second for
        // its boundary.
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN,IPTAL,KARTNO,OSEKLI,HLIMITI) VALUES "
               "(?,?,?,?,?,'NAKIT',100)",
               {id, code, code, returned ? 1 : 0, number});
        // With both amounts 0 no movement is written, so payIn can count MUSTISL from zero. ENO is
        // left out on purpose: cardReturn finds the row written by the return by its ENO being
        // filled.
        if (credit != 0 || debit != 0)
            RunSQL("INSERT INTO MUSTISL (KODU,MUSTERIID,TARIH,BORC,ALACAK,OSEKLI,ACOUNTER) VALUES "
                   "(?,?,?,?,?,'NAKIT',0)",
                   {code, id, t.db().dialect().toDb(kToday, FieldKind::Date), debit, credit});
    }
};

// The hook has to be in place before append(), because a new card takes its defaults and its key
// from newCard.
void bind(TDDSet& card) {
    card.eTableName = "MUSTERI";
    card.OnNewRecord = [](TDDSet& d) { CustomerAccounts::newCard(d); };
}

void open(TDDSet& card, int id) {
    bind(card);
    card.eFilter = "MUSTERIID=?";
    card.Params = {id};
    card.open();
    QCOMPARE(card.recordCount(), 1);
}

// Flattens a result to one string, cells split by | and rows by ; so that a single comparison
// checks the values and the number of rows. One row gives "50|0|KK"; a second would show up after
// a semicolon. There is no sorting here, so a query with several rows needs its own ORDER BY.
QString rows(const QString& sql) {
    QStringList out;
    auto q = FSDM->DB.exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out.join(';');
}

} // namespace

// The data-driven slots run once for each row of their _data table and build a new Cards each
// time, so no row depends on what another one wrote.
class TestCustomerAccounts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void cardRules_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("ends");        // days after today; -1: no membership dates
        QTest::addColumn<QString>("refusal"); // of the save
        // YILLIK and AYLIK share the same term here: 13 December 2026 plus 30 days is 12 January
        // 2027. GUNLUK ends on the day it starts.
        QTest::newRow("yearly runs 30 days") << "YILLIK"
                                             << "N1" << 30 << "";
        QTest::newRow("monthly") << "AYLIK"
                                 << "N1" << 30 << "";
        QTest::newRow("daily") << "GUNLUK"
                               << "N1" << 0 << "";
        QTest::newRow("staff: none") << "PERSONEL"
                                     << "N1" << -1 << "";
        QTest::newRow("number of an active card")
            << "GUNLUK"
            << "A-1" << 0 << "A-1 : Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız...";
        // R-1 belongs to a card seeded with IPTAL 1, so its number is free again; A-1 is still
        // held by an active card and is refused.
        QTest::newRow("number of a returned card") << "GUNLUK"
                                                   << "R-1" << 0 << "";
        QTest::newRow("no number") << "GUNLUK"
                                   << "" << 0 << "KartNoyu Doldurunuz";
    }
    void cardRules() {
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(int, ends);
        QFETCH(QString, refusal);
        Cards c;
        c.card(1, "AKTIF", "A-1");
        c.card(2, "ESKI", "R-1", true);
        TDDSet card;
        bind(card);
        card.openEmpty();
        QVERIFY(card.append());
        QVERIFY(card.asInt("MUSTERIID") > 2); // from the counter, above the keys in use
        QCOMPARE(card.asString("TUR"), QString("GUNLUK"));
        QCOMPARE(card.asString("OSEKLI"), QString("NAKIT"));
        card.setValue("TUR", kind);
        // setValue alone is not relied on for the dates: kindChanged works them out from TUR. For
        // PERSONEL both must be null afterwards, whatever the new card started with.
        CustomerAccounts::kindChanged(card);
        card.setValue("KODU", "YENI");
        CustomerAccounts::codeChanged(card);
        QCOMPARE(card.asString("UNVAN"), QString("YENI"));
        card.setValue("KARTNO", number);
        // The warning concerns only a number in active use. An empty number gives no warning here,
        // and it is the save further down that refuses it.
        QCOMPARE(CustomerAccounts::cardNumberWarning(card).isEmpty(), number != "A-1");
        if (ends < 0) {
            QVERIFY(card.isNull("BAS") && card.isNull("BITIS"));
        } else {
            QCOMPARE(card.value("BAS").toDate(), kToday);
            QCOMPARE(card.value("BITIS").toDate(), kToday.addDays(ends));
        }
        // Stays empty when the save goes through, so the same comparison serves accepted and
        // refused rows.
        QString refused;
        try {
            CustomerAccounts::save(card);
        } catch (const ValidationError& e) {
            refused = e.message;
        }
        QCOMPARE(refused, refusal);
        // A refused save must leave no card behind, not just report the message.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTERI WHERE KODU='YENI'"),
                 QString(refusal.isEmpty() ? "1" : "0"));
    }

    // ODEME becomes one credit with a cash-desk number, and ODEME goes back to 0; a card whose post fails
    // leaves no credit, and the amount is still there to save again.
    void payIn() {
        Cards c;
        c.card(5, "UYE", "U-5");
        TDDSet card;
        open(card, 5);
        card.edit();
        card.setValue("OSEKLI", "KK");
        card.setValue("ODEME", 50);
        // Makes the card's own post fail in the middle of the save. The empty MUSTISL afterwards
        // shows that the credit cannot survive without the card.
        card.BeforePost = [](TDDSet&) { throw DatabaseError("disk dolu"); };
        QVERIFY_THROWS_EXCEPTION(DatabaseError, CustomerAccounts::save(card));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM MUSTISL"), QString("0"));
        QCOMPARE(card.asFloat("ODEME"), 50.0);
        // The hook would fail the second save too. Nothing is typed again in between: the retry
        // works from the 50 still held in the data set.
        card.BeforePost = nullptr;
        CustomerAccounts::save(card);
        // Exactly one row, so the failed attempt left no double credit, and ENO is still 1 after
        // it.
        QCOMPARE(rows("SELECT ALACAK,BORC,OSEKLI,ENO,YETKILI,KODU FROM MUSTISL"),
                 QString("50|0|KK|1|KASIYER|UYE"));
        QCOMPARE(SqlLookup("SELECT ODEME FROM MUSTERI WHERE MUSTERIID=5"), QString("0"));
        QCOMPARE(c.t.ui().texts("info").last(), QString("Ödeme Hesaba İşlenmiştir"));
        QCOMPARE(CustomerAccounts::remainingCredit(5), 50.0);
        QCOMPARE(CustomerAccounts::cashDesk(kToday), (QList<std::pair<QString, double>>{{"KK", 50.0}}));
    }

    void cardReturn_data() {
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("debit");
        QTest::addColumn<bool>("confirm");
        // The refund is a credit that brings credit minus debit to zero: 25.50 prepaid needs
        // -25.5, a debt of 10 needs +10, and 10 against 10 needs no row.
        QTest::addColumn<QString>("refund"); // ALACAK of the row written, empty: none
        QTest::newRow("prepaid: refunded") << 25.50 << 0.0 << true << "-25.5";
        QTest::newRow("owes: collected") << 0.0 << 10.0 << true << "10";
        QTest::newRow("no to the amount") << 25.50 << 0.0 << false << "";
        QTest::newRow("settled: no question") << 10.0 << 10.0 << true << "";
    }
    void cardReturn() {
        QFETCH(double, credit);
        QFETCH(double, debit);
        QFETCH(bool, confirm);
        QFETCH(QString, refund);
        Cards c;
        c.card(3, "KART", "K-3", false, credit, debit);
        TDDSet card;
        open(card, 3);
        // The first answer is for the return itself, the second for the amount. A settled card is
        // not asked about an amount, so no second answer is queued for it.
        c.t.ui().enqueue(true);
        if (credit != debit)
            c.t.ui().enqueue(confirm);
        // Saying no to the amount ends in a ValidationError rather than a false result, and the
        // card must still be active afterwards.
        if (!confirm) {
            try {
                CustomerAccounts::returnCard(card);
                QFAIL("returned");
            } catch (const ValidationError& e) {
                QCOMPARE(e.message, QString("İşlem Durduruldu"));
            }
            QCOMPARE(SqlLookup("SELECT COALESCE(IPTAL,0) FROM MUSTERI WHERE MUSTERIID=3"), QString("0"));
            return;
        }
        QVERIFY(CustomerAccounts::returnCard(card));
        // Looks only at the row the return wrote, since the seeded movement has no ENO. For the
        // settled card there is none and the lookup gives an empty string.
        QCOMPARE(SqlLookup("SELECT ALACAK FROM MUSTISL WHERE ENO IS NOT NULL"), refund);
        QCOMPARE(CustomerAccounts::remainingCredit(3), 0.0);
        QCOMPARE(SqlLookup("SELECT IPTAL FROM MUSTERI WHERE MUSTERIID=3"), QString("1"));
        QCOMPARE(c.t.ui().texts("info").last(), QString("İade İşlemi Tamamlanmıştır"));
        if (credit == 25.50)
            QVERIFY(c.t.ui().texts("question").last().startsWith("-25,50 Tutarında  Bakiye NAKIT Olarak"));
    }

    // A return whose writes fail stops with the error at once: no refund, the card still active, and the
    // amount is not asked again.
    void cardReturnStopsOnAFailedWrite() {
        Cards c;
        c.card(3, "KART", "K-3", false, 25.50);
        TDDSet card;
        open(card, 3);
        card.BeforePost = [](TDDSet&) { throw DatabaseError("disk dolu"); };
        c.t.ui().enqueue(true);
        c.t.ui().enqueue(true);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, CustomerAccounts::returnCard(card));
        // Two questions for two queued answers: the failure did not lead to another round of
        // asking.
        QCOMPARE(c.t.ui().texts("question").size(), 2);
        QCOMPARE(CustomerAccounts::remainingCredit(3), 25.5);
        QCOMPARE(SqlLookup("SELECT COALESCE(IPTAL,0) FROM MUSTERI WHERE MUSTERIID=3"), QString("0"));
        // The data set in memory must agree with the table; a flag left set here would show the
        // card as returned.
        QVERIFY(!card.asBool("IPTAL"));
    }

    // What may not change: an older movement, a card with movements, a check's debit on the payment page.
    void refusals() {
        Cards c;
        c.card(4, "ESKI", "E-4", false, 20);
        // This has no WHERE, so it must run while the card's credit is the only movement. The
        // debit inserted next keeps today's date, and ordering by TARIH then puts yesterday's row
        // at 0 and today's at 1.
        RunSQL("UPDATE MUSTISL SET TARIH=?", {c.t.db().dialect().toDb(kToday.addDays(-1), FieldKind::Date)});
        RunSQL("INSERT INTO MUSTISL (KODU,MUSTERIID,TARIH,BORC,ACOUNTER) VALUES ('ESKI',4,?,30,700)",
               {c.t.db().dialect().toDb(kToday, FieldKind::Date)});
        TDDSet moves;
        moves.eTableName = "MUSTISL";
        moves.eOrder = "TARIH";
        moves.open();
        // Gives the refusal's message, or an empty string when the rule lets the change pass. Only
        // ValidationError is caught, so other errors still fail the test.
        const auto refusal = [](const std::function<void()>& run) {
            try {
                run();
            } catch (const ValidationError& e) {
                return e.message;
            }
            return QString();
        };
        moves.moveTo(0);
        // The flag chooses between the wording for a change (false) and for a deletion (true); the
        // date rule is the same.
        QCOMPARE(refusal([&] { CustomerAccounts::checkMovementChange(moves, false); }),
                 QString("Eski Tarihli Müşteri İşlemleri Değiştirilemez"));
        QCOMPARE(refusal([&] { CustomerAccounts::checkMovementChange(moves, true); }),
                 QString("Eski Tarihli Müşteri İşlemleri Silinemez"));
        moves.moveTo(1);
        // Today's debit passes the date rule but is refused by checkDebitChange, as its ACOUNTER
        // of 700 ties it to a check. The two rules are separate.
        QCOMPARE(refusal([&] { CustomerAccounts::checkMovementChange(moves, false); }), QString());
        QCOMPARE(refusal([&] { CustomerAccounts::checkDebitChange(moves); }),
                 QString("Adisyon İle İşlenmiş Değiştirilemez !"));
        QCOMPARE(refusal([] { CustomerAccounts::checkCardDelete(4); }),
                 QString("İşlemleri Olan Bir Kart Silinemez"));
        // No movement carries the id 99, so nothing stands in the way of deleting.
        QCOMPARE(refusal([] { CustomerAccounts::checkCardDelete(99); }), QString());
    }

    // Choosing a customer for a check: its discount unless 0, and the account limit in cents.
    void customerOnACheck_data() {
        QTest::addColumn<int>("discount");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("expectedDiscount");
        QTest::addColumn<QString>("expectedKind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no discount keeps the check's") << 0 << "AYLIK" << 0.0 << 10.0 << "SATIS"
                                                       << "";
        QTest::newRow("its own replaces it") << 15 << "IKRAM" << 0.0 << 15.0 << "IKRAM"
                                             << "";
        // The card already owes 60 of 100. An open amount of 40.00 lands exactly on the limit and
        // is accepted; 40.01 makes 100.01 and is refused, one cent over.
        QTest::newRow("within the limit") << 0 << "AYLIK" << 40.0 << 10.0 << "SATIS"
                                          << "";
        // Refused: the check keeps its own discount and kind.
        QTest::newRow("over the limit") << 15 << "IKRAM" << 40.01 << 10.0 << "SATIS"
                                        << "Hesap Limiti Bu Tutar İçin Yeterli Değildir !";
    }
    void customerOnACheck() {
        QFETCH(int, discount);
        QFETCH(QString, kind);
        QFETCH(double, open);
        QFETCH(double, expectedDiscount);
        QFETCH(QString, expectedKind);
        QFETCH(QString, refusal);
        Cards c;
        // Switches the limit control on for the rows that test it.
        WriteParam("Musteri", "Musteri Limit Kontrolu Aktif", "1");
        c.card(6, "EV", "H-6", false, 0, 60); // owes 60 of a limit of 100
        RunSQL("UPDATE MUSTERI SET INDORAN=?, TUR=? WHERE MUSTERIID=6", {discount, kind});
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI,TUR) VALUES ('01','RESTORAN',1,'B')");
        RunSQL("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
        // The context is global, so it is reset before the waiter codes are set, or values from an
        // earlier row would carry over.
        pos::Pos() = pos::PosContext{};
        pos::Pos().CurrentWaiter = pos::Pos().LoginWaiter = "01";
        pos::TFDM fdm;
        fdm.CreateCheck("1", 2);
        TDDSet& h = fdm.tAdisyon;
        h.edit();
        h.setValue("INDORAN", 10);
        // The open amount has to be on the check before the customer is chosen, because the limit
        // is tested at that assignment.
        h.setValue("OACIK", open);
        QString refused;
        try {
            // Assigning the field is what runs the customer rules, so the refusal comes out of
            // setValue itself.
            h.setValue("MUSTERIID", 6);
        } catch (const ValidationError& e) {
            refused = e.message;
        }
        QCOMPARE(refused, refusal);
        // In the refused row the customer has 15 and IKRAM, yet the check must still show 10 and
        // SATIS.
        QCOMPARE(h.asFloat("INDORAN"), expectedDiscount);
        QCOMPARE(h.asString("TUR"), expectedKind);
        if (refusal.isEmpty()) {
            QCOMPARE(h.asString("MUSTERIKODU"), QString("EV"));
            // The balance is credit minus debit, 0 - 60. The check's open amount is not part of
            // it: the row with 40 open expects -60 as well.
            QCOMPARE(h.asFloat("MUSTERIBAKIYE"), -60.0);
        }
    }
};

QTEST_MAIN(TestCustomerAccounts)
#include "test_customer_accounts.moc"
