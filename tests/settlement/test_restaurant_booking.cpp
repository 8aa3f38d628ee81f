// Restaurant bookings without the screen: the rack, the weekday's menu, the persons against the capacity
// (missing counts as none), the guest rules, and a new booking checked again as it is written; on both
// engines.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "Parameters.h"
#include "PosTables.h"
#include "Queries.h"
#include "RestaurantBooking.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QtTest>

using namespace fw;
using settlement::RestaurantBooking;
using testsupport::TestDatabase;

namespace {

// The date is a Sunday, which decides the menu column read: MENU1 holds Sunday, MENU2 Monday and
// MENU7 Saturday. Moving it to another weekday would leave restaurant 1 without the menu that the
// tests expect.
const QDate kSunday(2026, 12, 13);

// Turns a ValidationError into its message so that a rule can be compared as text. An empty result
// means the action went through; any other exception type passes on to the test.
QString refusal(const std::function<void()>& act) {
    try {
        act();
    } catch (const ValidationError& e) {
        return e.message;
    }
    return {};
}

// The common starting point of the tests: two restaurants, one guest in the house and a fixed
// moment. The database member is built before the constructor body runs, so the inserts already
// have something to write to.
struct Bookings {
    TestDatabase t;
    Bookings() {
        Clock::setFixed(QDateTime(kSunday, QTime(11, 0)));
        App().UserCode = "REZ";
        // Restaurant 1 holds 20 persons and has menus for Sunday and Saturday alone. Restaurant 2
        // has a capacity of 0, which the capacity check must read as full and not as unlimited.
        RunSQL("INSERT INTO RESTTANIM (RESTID,RESTADI,TKISI,SIRA,MENU1,MENU7) VALUES "
               "(1,'ALAKART',20,1,'Çorba, Kebap','Balık'),(2,'İTALYAN',0,2,'Pizza',NULL)");
        // The guest's counts are chosen to show how they are added up: KISI 2 and EK 1 make 3
        // adults, COCUK 1 and COCUK2 0 make 1 child. The departure on the 15th sets the last day
        // for the booking rules.
        RunSQL("INSERT INTO CIN (KNO,ODANO,MADI1,KISI,EK,COCUK,COCUK2,COUTTARIHI) VALUES "
               "(10,'101','AYŞE KAYA',2,1,1,0,?)",
               {t.db().dialect().toDb(QDate(2026, 12, 15), FieldKind::Date)});
    }
    // A failing QCOMPARE leaves the test function early, so the clock is released here, where it
    // happens on that path too.
    ~Bookings() { Clock::setFixed({}); }
    // A booking of restaurant 1 on `day` at `table` being entered.
    void start(TDDSet& b, const QDate& day, const QString& table) {
        // The filter matches no row, so the set opens empty and the appended row is the one being
        // entered. Nothing is stored yet: the caller ends the entry with save or cancel.
        b.eTableName = "RESTREZERV";
        b.eFilter = "1=0";
        b.open();
        b.append();
        RestaurantBooking::fillNew(b, 1, day, table);
    }
};

} // namespace

class TestRestaurantBooking : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pos::registerPosTables(); }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void rackMenuAndCapacity() {
        Bookings s;
        // This has to come before the tables are inserted, because a restaurant without RESTMASA
        // rows is refused and not shown as an empty rack.
        QCOMPARE(refusal([] { RestaurantBooking::rack(1, kSunday); }),
                 QString("Önce Masa Tanımlarını Yapınız"));
        RunSQL(
            "INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',2),(1,'A3',6),(2,'P1',4)");
        QCOMPARE(RestaurantBooking::menu(1, kSunday), QString("Çorba, Kebap"));
        QCOMPARE(RestaurantBooking::menu(1, QDate(2026, 12, 19)), QString("Balık")); // Saturday
        // A menu is kept by weekday, not by date: saved for Monday the 14th, it is read back for
        // Monday the 21st.
        RestaurantBooking::saveMenu(1, QDate(2026, 12, 14), "Mantı");
        QCOMPARE(RestaurantBooking::menu(1, QDate(2026, 12, 21)), QString("Mantı")); // the next Monday
        QCOMPARE(refusal([] { RestaurantBooking::checkNew(1, QDate(2026, 12, 15), ""); }),
                 QString("Menu Girilmemiş ; Rezervasyon Yapamazsınız !"));

        // 12 adults and 2 children, then 6 adults with no children given: 20 of 20.
        const QVariant day = s.t.db().dialect().toDb(QDateTime(kSunday, QTime(0, 0)), FieldKind::DateTime);
        RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI,CCK) VALUES "
               "(1,?,'A1',1,'GRUP',12,2),(2,?,'A3',1,'AİLE',6,NULL)",
               {day, day});
        QCOMPARE(RestaurantBooking::occupancy(1, kSunday), QString("20 / 20"));
        QCOMPARE(refusal([] { RestaurantBooking::checkNew(1, kSunday, "Çorba"); }),
                 QString("Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !"));
        // Restaurant 2 has no bookings, yet 0 persons already fill a capacity of 0.
        QCOMPARE(refusal([] { RestaurantBooking::checkNew(2, kSunday, "Pizza"); }),
                 QString("Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !"));
        // Persons are counted per day, so the full 13th does not block the following Sunday.
        QCOMPARE(refusal([] { RestaurantBooking::checkNew(1, QDate(2026, 12, 20), "Çorba"); }), QString());

        // The tables come back as A1, A2, A3, without P1 of the other restaurant. A free table has
        // booking 0, and a missing child count is shown as 0. The space at the end belongs to the
        // text.
        const auto rack = RestaurantBooking::rack(1, kSunday);
        QCOMPARE(rack.size(), 3);
        QCOMPARE(rack[0].text(), QString("GRUP (12+2) "));
        QCOMPARE(rack[1].booking, 0);
        QCOMPARE(rack[2].text(), QString("AİLE (6+0) "));
    }

    void guestRulesAndSave() {
        Bookings s;
        RunSQL("INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',2)");
        TDDSet b;
        s.start(b, kSunday, "A1");
        // The proposed time is 08:00 on the booked day, independent of the fixed clock, which
        // stands at 11:00.
        QCOMPARE(b.value("SAAT").toDateTime(), QDateTime(kSunday, QTime(8, 0)));
        QCOMPARE(b.asString("YETKILI"), QString("REZ"));
        // The name is put together from room number and guest name, and the counts from the stay:
        // 2+1 adults, 1+0 children.
        RestaurantBooking::takeGuest(b, 10);
        QCOMPARE(b.asString("ADISOYADI") + "|" + b.asString("KISI") + "|" + b.asString("CCK"),
                 QString("101 AYŞE KAYA|3|1"));
        RestaurantBooking::save(b);
        QCOMPARE(RestaurantBooking::rack(1, kSunday)[0].text(), QString("101 AYŞE KAYA (3+1) "));

        // The same guest: leaving on the day, another booking that day, the restaurant's maximum.
        TDDSet other;
        s.start(other, QDate(2026, 12, 15), "A2");
        // The guest already has a booking here, which alone would reach the maximum, so this also
        // pins the order of the rules: the departure is reported first. The day of departure
        // itself is already too late.
        QCOMPARE(refusal([&] { RestaurantBooking::takeGuest(other, 10); }),
                 QString("Misafir 15.12.2026 Tarihinde Ayrılıyor."));
        other.cancel();
        s.start(other, kSunday, "A2");
        // Again the maximum is reached as well, but the booking on the same day is reported before
        // it.
        QCOMPARE(refusal([&] { RestaurantBooking::takeGuest(other, 10); }),
                 QString("Misafirin Bugüne Ait Başka Rezervasyonu Var "));
        other.cancel();
        // The 14th is before the departure and has no booking of this guest, so the maximum is the
        // one rule left to refuse. No parameter has been written yet; the default allows one
        // booking.
        s.start(other, QDate(2026, 12, 14), "A2");
        QCOMPARE(refusal([&] { RestaurantBooking::takeGuest(other, 10); }),
                 QString("Misafir Bu Restoran İçin Max Rezervasyon Sayısını Doldurmuş"));
        WriteParam("Restoran", "Her Alakart Restoran İçin Max Rezervasyon Sayısı", "2");
        QCOMPARE(refusal([&] { RestaurantBooking::takeGuest(other, 10); }), QString());
        other.cancel();
        // Back to 1, so that the edit below passes only if the booking being changed is left out
        // of both the day's check and the count.
        WriteParam("Restoran", "Her Alakart Restoran İçin Max Rezervasyon Sayısı", "1");
        b.edit(); // changing the booking itself is allowed
        QCOMPARE(refusal([&] { RestaurantBooking::takeGuest(b, 10); }), QString());
        b.cancel();

        // A customer gives the name when there is none; no name, no save.
        s.start(other, kSunday, "A2");
        // The name is checked before the number of persons; both are still missing here, and the
        // second message appears once the name is filled.
        QCOMPARE(refusal([&] { RestaurantBooking::save(other); }), QString("Adı Soyadı Giriniz"));
        RunSQL("INSERT INTO MUSTERI (MUSTERIID,KODU,UNVAN) VALUES (3,'C3','DENİZ YILMAZ')");
        RestaurantBooking::takeCustomer(other, 3);
        QCOMPARE(other.asString("ADISOYADI"), QString("DENİZ YILMAZ"));
        QCOMPARE(refusal([&] { RestaurantBooking::save(other); }), QString("Kişi Sayısını Giriniz"));
        other.setValue("KISI", 2);

        // Another terminal booked the table meanwhile: refused as it is written, nothing stored.
        RunSQL(
            "INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI) VALUES (90,?,'A2',1,'X',1)",
            {s.t.db().dialect().toDb(QDateTime(kSunday, QTime(0, 0)), FieldKind::DateTime)});
        // With 3+1 and 1 persons booked, 2 more fit easily into 20, so the refusal can come from
        // the taken table alone.
        QCOMPARE(refusal([&] { RestaurantBooking::save(other); }),
                 QString("Bu masa o gün için başka bir terminalde ayrıldı."));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("2"));
        RestaurantBooking::remove(90);
        // The refused entry is still pending in the set, so once the table is free it can be saved
        // without being typed again.
        RestaurantBooking::save(other);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV WHERE CARIID=3"), QString("1"));
    }

    // The capacity against the persons booked (a missing count as none), before the booking and again as it
    // is written; the rack lists each table once, whatever other restaurants and days hold.
    void capacityCases() {
        Bookings s;
        RunSQL("INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',4),(2,'A1',4)");
        // The date goes through the dialect because the test runs on both engines; bookings are
        // stored with midnight as their time.
        auto day = [&](const QDate& d) {
            return s.t.db().dialect().toDb(QDateTime(d, QTime(0, 0)), FieldKind::DateTime);
        };
        // The check refuses once the persons booked reach the capacity: 18+1 is 19 of 20 and
        // passes, 19+1 and 12+8 are 20 and do not. A missing capacity counts as 0, so it is full
        // even without a booking.
        const struct {
            QVariant capacity;
            int adults;
            QVariant children;
            bool refused;
        } cases[] = {{QVariant(), 0, QVariant(), true}, {0, 0, QVariant(), true}, {20, 18, 1, false},
                     {20, 19, QVariant(), false},       {20, 19, 1, true},        {20, 12, 8, true}};
        for (const auto& c : cases) {
            RunSQL("DELETE FROM RESTREZERV");
            RunSQL("UPDATE RESTTANIM SET TKISI=? WHERE RESTID=1", {c.capacity});
            if (c.adults > 0)
                RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI,CCK) VALUES "
                       "(1,?,'A2',1,'GRUP',?,?)",
                       {day(kSunday), c.adults, c.children});
            // The menu text is the same for each case, which leaves the capacity as the thing that
            // varies. Both sides of the comparison mean "accepted".
            QCOMPARE(refusal([] { RestaurantBooking::checkNew(1, kSunday, "Çorba"); }).isEmpty(), !c.refused);
        }

        // 18 of 20 when the booking starts; another terminal books 2 before it is saved: refused, not stored.
        RunSQL("UPDATE RESTREZERV SET KISI=18, CCK=NULL");
        TDDSet b;
        s.start(b, kSunday, "A1");
        RestaurantBooking::checkNew(1, kSunday, "Çorba");
        b.setValue("ADISOYADI", "SON");
        b.setValue("KISI", 2);
        // The other booking sits at table X, not A1, so the save below fails on the persons (18+2
        // fills the 20) and not on a taken table.
        RunSQL(
            "INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI) VALUES (2,?,'X',1,'ÖNCE',2)",
            {day(kSunday)});
        QCOMPARE(refusal([&] { RestaurantBooking::save(b); }),
                 QString("Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("2"));

        // A1 booked at the other restaurant that day and here the next day: free here today, listed once.
        RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI) VALUES "
               "(3,?,'A1',2,'İTALYAN',2),(4,?,'A1',1,'YARIN',2)",
               {day(kSunday), day(kSunday.addDays(1))});
        // The rack starts from the restaurant's tables, so the booking at X, which is not one of
        // them, adds no entry.
        const auto rack = RestaurantBooking::rack(1, kSunday);
        QCOMPARE(rack.size(), 2);
        QCOMPARE(rack[0].table + "|" + rack[0].text() + "|" + rack[1].text(), QString("A1||GRUP (18+0) "));
    }

    // The list page's order: a title click sorts ascending, the same title again descending; ITARIHI
    // starts descending on a list without an order; the restaurant's name does not sort.
    void listOrder() {
        Bookings s;
        const QVariant day = s.t.db().dialect().toDb(QDateTime(kSunday, QTime(0, 0)), FieldKind::DateTime);
        auto at = [&](int hour) {
            return s.t.db().dialect().toDb(QDateTime(kSunday, QTime(hour, 0)), FieldKind::DateTime);
        };
        // TOPLAM is adults plus children with a missing count as 0: 2, 1+3=4 and 5+0=5. Entry
        // times of 9, 11 and 10 o'clock give an order unlike that of tables or totals. Row 4
        // belongs to restaurant 2 and must stay out.
        RunSQL("INSERT INTO RESTREZERV (RESTREZID,TARIH,MASA,RESTID,ADISOYADI,KISI,CCK,ITARIHI) VALUES "
               "(1,?,'A1',1,'CEM',2,NULL,?),(2,?,'A2',1,'ALİ',1,3,?),(3,?,'A3',1,'BORA',5,0,?),"
               "(4,?,'A4',2,'DİĞER',1,0,?)",
               {day, at(9), day, at(11), day, at(10), day, at(8)});
        auto ids = [](const RestaurantBooking::ListOrder& order) {
            QStringList out;
            for (const QVariantMap& row : RestaurantBooking::list(1, kSunday, order))
                out << row.value("RESTREZID").toString() + ":" + row.value("TOPLAM").toString();
            return out.join(' ');
        };
        RestaurantBooking::ListOrder order;
        QCOMPARE(ids(order), QString("1:2 2:4 3:5"));
        // The clicks build on each other through one order object, so their sequence matters.
        // ITARIHI first gives 11, 10, 9 o'clock, then the reverse; RESTADI leaves that as it is.
        // The later ITARIHI click starts ascending, since the list is already ordered by MASA.
        const struct {
            const char* click;
            const char* shown;
        } clicks[] = {{"ITARIHI", "2:4 3:5 1:2"}, {"ITARIHI", "1:2 3:5 2:4"},  {"RESTADI", "1:2 3:5 2:4"},
                      {"TOPLAM", "1:2 2:4 3:5"},  {"TOPLAM", "3:5 2:4 1:2"},   {"MASA", "1:2 2:4 3:5"},
                      {"ITARIHI", "1:2 3:5 2:4"}, {"ADISOYADI", "2:4 3:5 1:2"}};
        for (const auto& c : clicks) {
            order.click(c.click);
            QCOMPARE(ids(order), QString(c.shown));
        }
        // Each row also carries the restaurant's name, which RESTREZERV itself does not hold in
        // the insert above.
        QCOMPARE(RestaurantBooking::list(1, kSunday, {}).first().value("RESTADI").toString(),
                 QString("ALAKART"));
    }

    // duvoctl books as the screen does; two processes taking the last places at once: one booking, one
    // refusal.
    void duvoctlBookings() {
        Bookings s;
        RunSQL("INSERT INTO RESTMASA (SALONID,MASANO,KISIS) VALUES (1,'A1',4),(1,'A2',2),(1,'A3',6)");
        WriteParam("Restoran", "Rezervasyon Sonrası Oto Fis Ver", "1");
        // The printer is a file in the test's own folder, so the slip can be read back after the
        // booking.
        WriteParam("Restoran", "Rezervasyon Fiş Yazıcısı", s.t.home() + "/rez.prn");
        s.t.writeTemplate("RestRez.Rpf", "REZ [>RESTREZID] [MASA ] [ADISOYADI           ]\n");
        // The fixed clock reaches this process alone; a duvoctl process has to be told the moment
        // through its options.
        const QStringList base = s.t.duvoctlOptions() + QStringList{"--now", "13.12.2026 11:00:00"};
        auto start = [&](QProcess& p, const QStringList& command) { p.start(DUVOCTL_PATH, base + command); };
        auto run = [&](const QStringList& command) {
            QProcess p;
            start(p, command);
            p.waitForFinished(60000);
            return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                              QString::fromUtf8(p.readAllStandardError())};
        };
        // On success the command prints the new booking's number on standard output, and the steps
        // below use it to address the booking.
        auto [status, out, err] = run({"rez", "book", "1", "13.12.2026", "A1", "--guest", "10"});
        QVERIFY2(status == 0, qPrintable(err));
        const QString id = out.trimmed();
        QCOMPARE(SqlLookup("SELECT ADISOYADI FROM RESTREZERV WHERE RESTREZID=?", {id}),
                 QString("101 AYŞE KAYA"));
        QFile form(s.t.home() + "/rez.prn");
        QVERIFY(form.open(QIODevice::ReadOnly));
        QVERIFY(form.readAll().contains("A1"));
        std::tie(status, out, err) = run({"rez", "day", "1", "13.12.2026"});
        QCOMPARE(out.split('\n')[0], QString("MENU\tÇorba, Kebap"));
        // Occupancy counts children too: 3 adults and 1 child make 4.
        QCOMPARE(out.split('\n')[1], QString("DOLULUK\t4 / 20"));
        QCOMPARE(out.split('\n')[2], "A1\t4\t08:00\t101 AYŞE KAYA\t3\t1\t" + id);
        // A free table keeps its seven columns; the five after the seats are empty, so a reader
        // can split each row the same way.
        QCOMPARE(out.split('\n')[3], QString("A2\t2\t\t\t\t\t"));
        // The guest's one booking in the restaurant: another is refused, changing this one is not.
        RunSQL("UPDATE RESTTANIM SET MENU2='Mantı' WHERE RESTID=1"); // Monday's
        // Monday was given a menu just before, otherwise the missing menu could refuse the booking
        // before the guest's maximum is looked at.
        std::tie(status, out, err) = run({"rez", "book", "1", "14.12.2026", "A2", "--guest", "10"});
        QCOMPARE(status, 1);
        QVERIFY2(err.contains("Misafir Bu Restoran İçin Max Rezervasyon Sayısını Doldurmuş"),
                 qPrintable(err));
        std::tie(status, out, err) =
            run({"rez", "change", id, "--guest", "10", "--adults", "2", "--status", "kesin"});
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(SqlLookup("SELECT KISI || '/' || DURUM FROM RESTREZERV WHERE RESTREZID=?", {id}),
                 QString("2/KESIN"));
        std::tie(status, out, err) = run({"rez", "book", "1", "13.12.2026", "A1", "--name", "X"});
        QCOMPARE(status, 1);
        // The option answers the confirmation with no, so the booking must still be there
        // afterwards.
        std::tie(status, out, err) = run({"--no", "rez", "delete", id});
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("1"));

        // 18 of 20 booked: two parties of 2 at once; the second is refused whichever comes first.
        RunSQL("UPDATE RESTREZERV SET KISI=17 WHERE RESTREZID=?", {id});
        QProcess one, two;
        WriteParam("Restoran", "Rezervasyon Sonrası Oto Fis Ver", "0");
        // Neither process is waited for before the other starts. They ask for different free
        // tables, so the capacity decides: 17 adults and 1 child leave room for one party of 2.
        start(one, {"rez", "book", "1", "13.12.2026", "A2", "--name", "BİR", "--adults", "2"});
        start(two, {"rez", "book", "1", "13.12.2026", "A3", "--name", "İKİ", "--adults", "2"});
        QVERIFY(one.waitForFinished(60000) && two.waitForFinished(60000));
        // A sum of 1 means one process succeeded and the other ended with 1, without fixing which.
        // The refusal text is then taken from whichever failed.
        QCOMPARE(one.exitCode() + two.exitCode(), 1);
        const QString refused = QString::fromUtf8((one.exitCode() ? one : two).readAllStandardError());
        QVERIFY2(refused.contains("Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !"),
                 qPrintable(refused));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM RESTREZERV"), QString("2"));
        // 17+1 persons and the one accepted party of 2 fill the restaurant exactly; had both been
        // stored it would read 22.
        QCOMPARE(RestaurantBooking::occupancy(1, kSunday), QString("20 / 20"));
    }
};

QTEST_MAIN(TestRestaurantBooking)
#include "test_restaurant_booking.moc"
