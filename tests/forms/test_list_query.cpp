// The statement of a standard form's list on both engines: each filter-row kind, Turkish case, an
// apostrophe, "%", the two names, a lookup column, HESAPKODU, tabs, the extra filter, the row limit.
#include "ListQuery.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using forms::ListQuery;
using testsupport::TestDatabase;
using K = fw::FieldKind;

namespace {

// Four records and two groups that the expectations in filters_data() are worked out against. The
// constructor registers both tables in the shared catalog, creates them in its own TestDatabase
// and fills them. A changed or added record shifts the expected rows and counts of many cases at
// once.
struct Sample {
    TestDatabase t;
    Sample() {
        TableDef list{"LISTEDENEME",
                      "ID",
                      {{"ID", K::AutoInc},
                       {"KODU", K::String, 20},
                       {"ADI", K::String, 40},
                       {"MADI1", K::String, 40},
                       {"MADI2", K::String, 40},
                       {"SAYI", K::Integer},
                       {"TARIH", K::Date},
                       {"ISLEMZAMANI", K::DateTime},
                       {"GRUP", K::String, 10}},
                      {}};
        TableDef groups{"LISTEGRUP", "KODU", {{"KODU", K::String, 10}, {"ADI", K::String, 40}}, {}};
        // The definition goes into the catalog before the table is created from it, so both
        // describe the same columns.
        for (const TableDef& def : {list, groups}) {
            SchemaCatalog::instance().addTable(def);
            SchemaSteps::ensureTable(t.db(), def);
        }
        const Dialect& d = t.db().dialect();
        // TARIH and ISLEMZAMANI get the same day, and both pass through the dialect's toDb() so
        // that each engine stores them in its own form.
        auto row = [&](const char* code, const QString& name, const QString& first, const QString& second,
                       int number, int day, const QTime& time, const char* group) {
            t.db().exec("INSERT INTO [LISTEDENEME] (KODU,ADI,MADI1,MADI2,SAYI,TARIH,ISLEMZAMANI,GRUP) VALUES "
                        "(?,?,?,?,?,?,?,?)",
                        {QString(code), name, first, second, number, d.toDb(QDate(2026, 12, day), K::Date),
                         d.toDb(QDateTime(QDate(2026, 12, day), time), K::DateTime), QString(group)});
        };
        // "IŞIK" here and "ışıklı" in the next record differ only in case at their start, so a
        // Turkish prefix search has to find both.
        row("A1", "IŞIK LAMBA", "AYŞE KAYA", "ALİ VELİ", 25, 10, QTime(9, 30), "G1");
        // 23:59 on the 11th and, in the next record, 00:00 on the 12th lie on either side of
        // midnight. The moment cases depend on these two times to show where a day begins and
        // ends.
        row("A2", "ışıklı tabela", "MEHMET", "CAN IŞIK", 15, 11, QTime(23, 59), "G2");
        row("B1", "O'NEIL PUB", "ZEYNEP", "", 5, 12, QTime(0, 0), "G1");
        row("B2", "%50 İNDİRİM", "ELİF", "", 35, 13, QTime(12, 0), "G2");
        t.db().exec("INSERT INTO [LISTEGRUP] (KODU,ADI) VALUES ('G1','İÇECEK'),('G2','YİYECEK')");
    }
};

ListQuery::Settings baseSettings() {
    ListQuery::Settings s;
    s.table = "LISTEDENEME";
    s.columns = "KODU";
    s.order = "KODU";
    // One fewer than the four records, so a list cut by the limit can be told from a complete one.
    s.rowLimit = 3;
    // The day of record B2. A time typed without a date is taken on this day.
    s.today = QDate(2026, 12, 13);
    // A column the list table does not have: GRUP is matched to KODU in LISTEGRUP, and the ADI
    // found there is what the user sees and filters by.
    ListQuery::Column group{"GRUPADI", K::String, false, {"GRUP", "LISTEGRUP", "KODU", "ADI", K::String}};
    // The true on HESAP marks it as calculated. HESAPKODU is in the grid but is no column of the
    // table either.
    s.grid = {{"KODU", K::String, false, {}},
              {"HESAPKODU", K::String, false, {}},
              {"ADI", K::String, false, {}},
              {"MADI1", K::String, false, {}},
              {"MADI2", K::String, false, {}},
              {"SAYI", K::Integer, false, {}},
              {"TARIH", K::Date, false, {}},
              {"ISLEMZAMANI", K::DateTime, false, {}},
              group,
              {"HESAP", K::Float, true, {}}};
    // GRUPADI, HESAPKODU and HESAP are left out because the table has no such columns.
    s.fields = {"KODU", "ADI", "MADI1", "MADI2", "SAYI", "TARIH", "ISLEMZAMANI", "GRUP"};
    return s;
}

} // namespace

// filters() runs the built statement on a real database and compares the records found, while
// statement() checks the text and the bound values without running anything.
class TestListQuery : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row, so the engine
    // is checked every time.
    void init() { DUVO_REQUIRE_ENGINE(); }

    // One row per case: the column typed into, the text typed, the other settings, the KODU values
    // expected in list order, and the exact label under the list.
    void filters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("setting"); // date field with time, tab, extra filter, sort
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("count");
        QTest::newRow("number, operator") << "SAYI"
                                          << ">=15"
                                          << ""
                                          << "A1 A2 B2"
                                          << "Toplam : 3 Kayıt";
        QTest::newRow("number, equal by default") << "SAYI"
                                                  << "15"
                                                  << ""
                                                  << "A2"
                                                  << "Toplam : 1 Kayıt";
        // A value that does not fit an integer column is dropped, and the list looks as if nothing
        // had been typed: the first three of four records. B2 is absent because of the row limit,
        // not the filter.
        QTest::newRow("number, not a whole number: ignored")
            << "SAYI"
            << "1,5"
            << ""
            << "A1 A2 B1"
            << "İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
        QTest::newRow("date") << "TARIH"
                              << "11.12.2026"
                              << ""
                              << "A2"
                              << "Toplam : 1 Kayıt";
        QTest::newRow("date, before") << "TARIH"
                                      << "<12.12.2026"
                                      << ""
                                      << "A1 A2"
                                      << "Toplam : 2 Kayıt";
        QTest::newRow("date, unreadable: ignored") << "TARIH"
                                                   << "31.02.2026"
                                                   << ""
                                                   << "A1 A2 B1"
                                                   << "İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
        // A2 is stored at 23:59, so a plain comparison with the 11th at midnight would miss it;
        // the typed day has to cover all its hours.
        QTest::newRow("moment by its day") << "ISLEMZAMANI"
                                           << "11.12.2026"
                                           << "time"
                                           << "A2"
                                           << "Toplam : 1 Kayıt";
        // "After the 11th" starts at the next midnight: B1 at 00:00 on the 12th is in and A2 at
        // 23:59 on the 11th is out. Comparing with the start of the 11th would let A2 in.
        QTest::newRow("moment after a day") << "ISLEMZAMANI"
                                            << ">11.12.2026"
                                            << "time"
                                            << "B1 B2"
                                            << "Toplam : 2 Kayıt";
        // The whole of the 11th counts, so A2 at 23:59 is in, and B1 one minute later is out.
        QTest::newRow("moment up to a day") << "ISLEMZAMANI"
                                            << "<=11.12.2026"
                                            << "time"
                                            << "A1 A2"
                                            << "Toplam : 2 Kayıt";
        QTest::newRow("moment not on a day") << "ISLEMZAMANI"
                                             << "<>12.12.2026"
                                             << "time"
                                             << "A1 A2 B2"
                                             << "Toplam : 3 Kayıt";
        // The time is joined to today, giving 13.12.2026 11:00. B2 at 12:00 that day passes; A2
        // has a later hour but an earlier day.
        QTest::newRow("moment, a time of today") << "ISLEMZAMANI"
                                                 << ">=11:00"
                                                 << ""
                                                 << "B2"
                                                 << "Toplam : 1 Kayıt";
        // In Turkish, "ı" pairs with "I" and "i" with "İ". Ordinary case folding pairs "i" with
        // "I" and would miss the capitals of A1.
        QTest::newRow("text prefix, Turkish case") << "ADI"
                                                   << "ış"
                                                   << ""
                                                   << "A1 A2"
                                                   << "Toplam : 2 Kayıt";
        QTest::newRow("text exact") << "ADI"
                                    << "=ışık lamba"
                                    << ""
                                    << "A1"
                                    << "Toplam : 1 Kayıt";
        QTest::newRow("apostrophe") << "ADI"
                                    << "o'n"
                                    << ""
                                    << "B1"
                                    << "Toplam : 1 Kayıt";
        // A lone "%" lifts the limit of three, so all four records come back.
        QTest::newRow("% lists all, no limit") << "ADI"
                                               << "%"
                                               << ""
                                               << "A1 A2 B1 B2"
                                               << "Toplam : 4 Kayıt";
        // The leading "%" is a wildcard, so "indir" is found after the "%50 " of B2, with "i"
        // matching "İ".
        QTest::newRow("% inside") << "ADI"
                                  << "%indir"
                                  << ""
                                  << "B2"
                                  << "Toplam : 1 Kayıt";
        // A1 has "AYŞE KAYA" in MADI1 and "ALİ VELİ" in MADI2, so it can be found only if the
        // filter on MADI1 also looks in MADI2.
        QTest::newRow("first or second name") << "MADI1"
                                              << "ali"
                                              << ""
                                              << "A1"
                                              << "Toplam : 1 Kayıt";
        // "CAN IŞIK" has the word at its end, so the second name is searched anywhere in the text,
        // not just from its start.
        QTest::newRow("second name, inside") << "MADI1"
                                             << "ışık"
                                             << ""
                                             << "A2"
                                             << "Toplam : 1 Kayıt";
        // "yi" begins YİYECEK, the name of G2, and A2 and B2 belong to that group.
        QTest::newRow("lookup column") << "GRUPADI"
                                       << "yi"
                                       << ""
                                       << "A2 B2"
                                       << "Toplam : 2 Kayıt";
        QTest::newRow("HESAPKODU is KODU") << "HESAPKODU"
                                           << "b"
                                           << ""
                                           << "B1 B2"
                                           << "Toplam : 2 Kayıt";
        QTest::newRow("calculated: never filtered") << "HESAP"
                                                    << "5"
                                                    << ""
                                                    << "A1 A2 B1"
                                                    << "İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
        QTest::newRow("tab") << ""
                             << ""
                             << "tab"
                             << "A1 B1"
                             << "Toplam : 2 Kayıt";
        // A tab numbered 0 sets no condition, and the row limit still applies.
        QTest::newRow("tab, all") << ""
                                  << ""
                                  << "tab all"
                                  << "A1 A2 B1"
                                  << "İlk 3 Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
        // AND binds tighter than OR. Without parentheses the condition would read as (G1 and 25)
        // or 15 and let in A2, which has 15 but belongs to G2.
        QTest::newRow("extra filter with OR cannot widen") << ""
                                                           << ""
                                                           << "tab extra"
                                                           << "A1"
                                                           << "Toplam : 1 Kayıt";
        // SAYI runs 5, 15, 25, 35 in this order, so the sort column takes precedence over the KODU
        // order of the base settings. The "%" is there to bring all four records.
        QTest::newRow("sort column") << "ADI"
                                     << "%"
                                     << "sort"
                                     << "B1 A2 A1 B2"
                                     << "Toplam : 4 Kayıt";
    }
    // Builds a new Sample for each data row, turns the row into settings, runs the statement and
    // compares the records and the label.
    void filters() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, setting);
        QFETCH(QString, rows);
        QFETCH(QString, count);
        Sample sample;
        ListQuery::Settings s = baseSettings();
        if (!field.isEmpty())
            s.typed.insert(field, typed);
        if (setting == "time") {
            s.dateField = "ISLEMZAMANI";
            s.dateHasTime = true;
        }
        if (setting.startsWith("tab")) {
            s.tabField = "GRUP";
            // The tab's value is the text after its "&" number, here G1.
            s.tabText = setting == "tab all" ? "&0 HEPSI" : "&1 G1";
        }
        if (setting == "tab extra")
            s.extraFilter = "SAYI=25 OR SAYI=15";
        if (setting == "sort")
            s.sortField = "SAYI";
        // The dialect comes from the database under test, so the same expectations hold on either
        // engine.
        const ListQuery::Statement st = ListQuery::build(s, sample.t.db().dialect());
        QStringList found;
        for (auto q = sample.t.db().exec(st.sql, st.values); q.next();)
            found << q.value(0).toString();
        // The records are compared as one string, so their order counts too. On failure the
        // message gives what was found and the SQL behind it.
        QVERIFY2(found.join(' ') == rows, qPrintable(found.join(' ') + " <- " + st.sql));
        QCOMPARE(ListQuery::countLabel(int(found.size()), st.limit), count);
        // What was typed is never part of the text.
        if (!typed.isEmpty() && typed != "%")
            QVERIFY2(!st.sql.contains(typed.mid(
                         typed.startsWith('=') || typed.startsWith('<') || typed.startsWith('>') ? 1 : 0)),
                     qPrintable(st.sql));
    }

    // Fixed to the SQLite dialect, since the exact text is compared here. The form's own filter
    // comes first, then the typed ones.
    void statement() {
        ListQuery::Settings s = baseSettings();
        s.filter = "GRUP=?";
        s.filterValues = {QString("G1")};
        s.typed.insert("SAYI", "<>5");
        s.typed.insert("KODU", "a");
        const ListQuery::Statement st = ListQuery::build(s, Dialect(Engine::SQLite));
        QVERIFY(st.sql.startsWith("SELECT KODU FROM [LISTEDENEME] WHERE (GRUP=?) AND ("));
        QVERIFY(st.sql.contains(" AND ([SAYI] <> ?)"));
        QVERIFY(st.sql.endsWith(" ORDER BY KODU"));
        // Placeholders are filled by position, so the values must follow the order of the text:
        // G1, then KODU, then SAYI, although SAYI was typed first. "a" becomes the upper-case
        // prefix "A%", and "<>5" leaves its operator in the SQL and binds only the number.
        QCOMPARE(st.values, (QVariantList{QString("G1"), QString("A%"), 5LL}));
        // Zero means no limit, though the settings ask for 3.
        QCOMPARE(st.limit, 0);
        QCOMPARE(ListQuery::tabValue("&12 İSTANBUL"), QString("İSTANBUL"));
        QCOMPARE(ListQuery::tabValue("&0 HEPSI"), QString());
        // The third argument switches the label to English.
        QCOMPARE(ListQuery::countLabel(7, 0, true), QString("Total : 7 Records"));
    }
};

// No widgets are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestListQuery)
#include "test_list_query.moc"
