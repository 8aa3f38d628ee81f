// The dataset class: generated SELECT, bound writes by key, audit rows, guards.
#include "Errors.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QtTest>
#include <cmath>

using namespace fw;
using testsupport::TestDatabase;

// Exercises the dataset from outside: it opens tables, sets values, posts, and then reads the
// table or [LOG] back to see what was really written. Except for the SELECT text test, each test
// first makes a TestDatabase and declares the DENEME table in it. The datasets are handed no
// connection, so that object must exist before they open. Reads that prove a write go through a
// second dataset or a plain query, because the writing dataset would show its own rows in memory.
class TestDataset : public QObject {
    Q_OBJECT

    static void declareTable(TestDatabase& t) {
        using K = FieldKind;
        // One definition goes both to the catalog and to the step that makes the table, so field
        // kinds and sizes agree with the columns. The 20 of KODU, for example, is the limit named
        // in the refusal of a longer text.
        TableDef def{"DENEME",
                     "DENEMEID",
                     {{"DENEMEID", K::AutoInc},
                      {"KODU", K::String, 20},
                      {"ADI", K::String, 40},
                      {"PRICE", K::Float},
                      {"ADET", K::Integer},
                      {"GRUPID", K::Integer},
                      {"SIFRESI", K::String, 60},
                      {"TARIH", K::Date}}};
        SchemaCatalog::instance().addTable(def);
        SchemaSteps::ensureTable(t.db(), def);
    }

    // Counts the whole table, so tests compare the number before and after a write instead of
    // expecting an absolute one.
    static int logRows(TMorvaneDB& db) {
        auto q = db.exec("SELECT COUNT(*) FROM [LOG]");
        q.next();
        return q.value(0).toInt();
    }

    // Returns the newest row by LOGID as texts. The tests use the positions of this column list: 0
    // ISLEM, 1 TABLE, 2 KAYITNO, 3 DEGISIKLIK, 4 ICERIK1, 5 USER. A column put in between shifts
    // every index after it.
    static QStringList lastLog(TMorvaneDB& db) {
        auto q =
            db.exec("SELECT ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1,[USER] FROM [LOG] ORDER BY LOGID DESC");
        q.next();
        QStringList r;
        for (int i = 0; i < 6; ++i)
            r << q.value(i).toString();
        return r;
    }

private slots:
    // QtTest calls this before each test function, and before each data row of valuesAreChecked.
    // If it skips or fails, the test itself does not run.
    void init() { DUVO_REQUIRE_ENGINE(); }

    // Needs no database, as only the statement text is built and the dataset is not opened.
    void generatedSelect() {
        TDDSet d;
        d.eTableName = "URUN";
        d.eFilter = "GRUP='A'";
        d.eFilterSube = "SUBEID=1";
        d.eOrder = "KODU";
        // The comparison is exact down to the blanks: two after SELECT when neither DISTINCT nor
        // TOP is set, and one left after the ORDER BY column.
        QCOMPARE(d.generateSelect(),
                 QString("SELECT  * FROM [URUN] WHERE ( (GRUP='A')  AND  (SUBEID=1) ) ORDER BY KODU "));
        // Leaves out eFilter although it is still set, but not eFilterSube: GRUP='A' disappears
        // from the text below and SUBEID=1 stays.
        d.eFilterOptions = foNotUseFilter;
        d.eTop = "5";
        d.eColumns = "KODU,ADI";
        d.eDistinct = true;
        QCOMPARE(d.generateSelect(),
                 QString("SELECT DISTINCT TOP 5 KODU,ADI FROM [URUN] WHERE ( (SUBEID=1) ) ORDER BY KODU "));
        // A table name that is itself a bracketed SELECT goes in as it stands, while URUN above is
        // put in square brackets. With both filter and order out of the way, nothing may follow
        // it, not even a blank.
        d.eTableName = "(SELECT A FROM B) AS XXXXXXXXXXXXXXXXXXXXXXXXXXXX";
        d.eFilterSube.clear();
        d.eOrder.clear();
        QVERIFY(d.generateSelect().endsWith("FROM (SELECT A FROM B) AS XXXXXXXXXXXXXXXXXXXXXXXXXXXX"));
    }

    void writesAndAudit() {
        TestDatabase t;
        declareTable(t);
        // Audit rows are written only when the connection has a user code; noAuditWithoutUser
        // covers the other case.
        t.db().eUserCode = "ADMIN";
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        QVERIFY(d.append());
        d.setValue("KODU", "K'1");
        d.setValue("PRICE", 10);
        d.setValue("SIFRESI", "gizli");
        d.setValue("TARIH", QDate(2026, 12, 13));
        QVERIFY(d.post());
        // The key was never set here: post() has to fetch what the engine gave and put it in the
        // row, or the later update and delete could not find it.
        QVERIFY(d.asInt("DENEMEID") > 0);
        QCOMPARE(d.asInt("ADET"), 0); // empty numbers become 0
        QVERIFY(d.isNull("GRUPID"));  // …except keys
        QStringList log = lastLog(t.db());
        QCOMPARE(log[0], QString("EKLE"));
        QCOMPARE(log[1], QString("DENEME"));
        // An insert has no old values to compare, so the change list after the prefix stays empty
        // and the content goes to ICERIK1.
        QCOMPARE(log[3], QString("BP : "));
        QVERIFY(log[4].contains("KODU        : K'1\r")); // bound: kept as it was, for a restore
        // Field names are padded to 12 characters before the colon, dates are written day first,
        // and each entry ends in a carriage return.
        QVERIFY(log[4].contains("TARIH       : 13.12.2026\r"));
        // SIFRESI must not reach the log at all, neither its value nor its name.
        QVERIFY(!log[4].contains("gizli"));
        QVERIFY(!log[4].contains("SIFRESI"));
        QCOMPARE(log[5], QString("ADMIN"));

        const int before = logRows(t.db());
        QVERIFY(d.edit());
        QVERIFY(d.post()); // nothing changed: nothing written
        QCOMPARE(logRows(t.db()), before);

        // No edit() comes first: setValue() on a row that is only being browsed starts the edit
        // itself.
        d.setValue("PRICE", 12);
        d.setValue("SIFRESI", "yeni");
        QVERIFY(d.post());
        log = lastLog(t.db());
        QCOMPARE(log[0], QString("YENILE"));
        // SIFRESI changed in the same post, yet only PRICE is listed. The row itself was written
        // with both.
        QCOMPARE(log[3], QString("BP : PRICE:10->12 / "));
        QVERIFY(log[4].contains("PRICE       : 10\t--> 12\r"));
        QVERIFY(!log[4].contains("yeni"));

        // Opened only now, so it reads the stored row and not the values d holds in memory.
        TDDSet check;
        check.eTableName = "DENEME";
        check.open();
        QCOMPARE(check.recordCount(), 1);
        QCOMPARE(check.asFloat("PRICE"), 12.0);
        QCOMPARE(check.asString("KODU"), QString("K'1"));
        QCOMPARE(check.value("TARIH").toDate(), QDate(2026, 12, 13));

        QVERIFY(d.del());
        log = lastLog(t.db());
        QCOMPARE(log[0], QString("SIL"));
        QCOMPARE(log[3], QString("BD"));
        // A delete logs the row as it last stood, here the 12 from the update, so its content can
        // still be read after the row is gone.
        QVERIFY(log[4].contains("PRICE       : 12\r"));
        QVERIFY(!log[4].contains("yeni"));
        check.reopen();
        QCOMPARE(check.recordCount(), 0);
    }

    // Cached updates: nothing written until applied, then every change with its log row in one go; a
    // change of a row twice is one update from the row as read; cancel reads the rows again.
    void cachedUpdates() {
        TestDatabase t;
        declareTable(t);
        // These rows go in past the dataset, and the log is counted after them, so the later
        // comparison sees only what applyUpdates() adds.
        t.db().exec("INSERT INTO DENEME (KODU,PRICE,ADET) VALUES ('A',1,0),('B',2,0),('C',3,0)");
        t.db().eUserCode = "ADMIN";
        const int logBefore = logRows(t.db());
        TDDSet d;
        d.eTableName = "DENEME";
        d.eOrder = "KODU";
        d.eCachedUpdates = true;
        d.open();
        QVERIFY(!d.hasPendingUpdates());
        // Two posts on the same row, 1 to 10 and then 10 to 11. They must merge into one pending
        // update that still remembers the 1.
        d.moveTo(0);
        d.setValue("PRICE", 10);
        QVERIFY(d.post());
        d.setValue("PRICE", 11);
        QVERIFY(d.post());
        d.moveTo(1);
        QVERIFY(d.del());
        QVERIFY(d.append());
        d.setValue("KODU", "D");
        QVERIFY(d.post());
        QVERIFY(d.append());
        d.setValue("KODU", "E");
        QVERIFY(d.post());
        QVERIFY(d.del()); // added and gone again: never written
        QVERIFY(d.hasPendingUpdates());
        // Another reader still finds the three original rows, which shows that the changes wait in
        // d alone.
        TDDSet check;
        check.eTableName = "DENEME";
        check.eOrder = "KODU";
        check.open();
        QCOMPARE(check.recordCount(), 3);
        QCOMPARE(logRows(t.db()), logBefore);

        d.applyUpdates();
        QVERIFY(!d.hasPendingUpdates());
        QVERIFY(d.locate("KODU", "D") && d.asInt("DENEMEID") > 0); // its key as the engine gave it
        check.reopen();
        QStringList rows;
        for (int r = 0; r < check.recordCount(); ++r)
            rows << check.valueAt(r, "KODU").toString() + "=" + check.valueAt(r, "PRICE").toString();
        // B is deleted, A carries its last value, and D shows 0 because its PRICE was never set. E
        // left no trace.
        QCOMPARE(rows, QStringList({"A=11", "C=3", "D=0"}));
        auto q = t.db().exec("SELECT ISLEM,DEGISIKLIK FROM [LOG] ORDER BY LOGID");
        QStringList log;
        while (q.next())
            log << q.value(0).toString() + " " + q.value(1).toString();
        // Deletes are applied first, then updates, then inserts, although A was changed before B
        // was deleted. The update reads 1->11; the 10 in between was never stored and is not
        // logged.
        QCOMPARE(log.mid(logBefore), QStringList({"SIL BD", "YENILE BP : PRICE:1->11 / ", "EKLE BP : "}));

        d.moveTo(0);
        d.setValue("PRICE", 99);
        QVERIFY(d.post());
        d.cancelUpdates();
        QVERIFY(!d.hasPendingUpdates());
        // The 99 is gone and the row shows 11, the value applied before, not the 1 first read.
        QCOMPARE(d.asFloat("PRICE"), 11.0);
    }

    // The user code is left unset, so the insert goes through without a log row.
    void noAuditWithoutUser() {
        TestDatabase t;
        declareTable(t);
        const int before = logRows(t.db());
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        d.append();
        d.setValue("KODU", "A");
        d.post();
        QCOMPARE(logRows(t.db()), before);
    }

    // A kind of change that is not allowed makes the call return false, with no exception and no
    // message on the screen. The row is added before the limits are set, so that edit() and del()
    // have something to refuse.
    void guardsRefuseSilently() {
        TestDatabase t;
        declareTable(t);
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        d.append();
        d.setValue("KODU", "A");
        d.post();
        d.eAllowedUpdateKinds = ukInsert;
        QVERIFY(!d.edit());
        QVERIFY(!d.del());
        d.eAllowedUpdateKinds = ukModify;
        QVERIFY(!d.append());
        QCOMPARE(t.ui().messages().size(), 0);
    }

    void validationKeepsTheEditOpen() {
        TestDatabase t;
        declareTable(t);
        TDDSet d;
        d.eTableName = "DENEME";
        // The hook runs inside post() before anything is written, and its exception comes out
        // through post() to the caller.
        d.BeforePost = [](TDDSet& ds) {
            if (ds.asString("KODU").isEmpty())
                throw ValidationError("Kod boş olamaz");
        };
        d.open();
        d.append();
        QVERIFY_THROWS_EXCEPTION(ValidationError, d.post());
        // The new row stays in insert state, so the user can fill in the missing KODU and post the
        // same row again.
        QCOMPARE(d.state(), DataSetState::Insert);
        d.setValue("KODU", "B");
        QVERIFY(d.post());
    }

    // What a field takes: numbers that are numbers, within their range and size, and text
    // no longer than its column; a refusal names the field and sets nothing.
    void valuesAreChecked_data() {
        QTest::addColumn<QString>("field");
        // Whether a row expects a refusal is decided by its message, not by this column: the
        // emptied case also stores an invalid value but has no message, so it must be accepted.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::addColumn<QString>("message");
        const QVariant refused;
        // A lone point followed by one digit is read as a decimal point. Money::parse refuses the
        // same text.
        QTest::newRow("text number") << "PRICE" << QVariant("12.5") << QVariant(12.5) << "";
        // With both signs present the point groups thousands and the comma starts the decimals,
        // giving 1500.25.
        QTest::newRow("typed number") << "PRICE" << QVariant("1.500,25") << QVariant(1500.25) << "";
        // A comma is decimal even with three digits after it: 1,500 is one and a half, not fifteen
        // hundred.
        QTest::newRow("typed decimals") << "PRICE" << QVariant("1,500") << QVariant(1.5) << "";
        QTest::newRow("letters") << "PRICE" << QVariant("abc") << refused
                                 << "PRICE alanına geçerli bir sayı giriniz: abc";
        QTest::newRow("NaN text") << "PRICE" << QVariant("NaN") << refused
                                  << "PRICE alanına geçerli bir sayı giriniz: NaN";
        QTest::newRow("NaN") << "PRICE" << QVariant(std::nan("")) << refused
                             << "PRICE alanına geçerli bir sayı giriniz.";
        // A finite double, but too big to store. It is also above the 10000 set as range, so this
        // message shows that the size check comes before the range check.
        QTest::newRow("huge") << "PRICE" << QVariant("1e308") << refused
                              << "PRICE alanı için sayı çok büyük.";
        QTest::newRow("below range") << "PRICE" << QVariant(-1) << refused
                                     << "PRICE alanı 0 ile 10.000 arasında olmalıdır.";
        QTest::newRow("above range") << "PRICE" << QVariant("15000") << refused
                                     << "PRICE alanı 0 ile 10.000 arasında olmalıdır.";
        QTest::newRow("fraction in an integer")
            << "ADET" << QVariant("2,5") << refused << "ADET alanına tam sayı giriniz.";
        // Emptying a number sets null in the edited row; it is not refused as something that is no
        // number.
        QTest::newRow("emptied") << "ADET" << QVariant("") << QVariant() << "";
        // Exactly 20 characters, the declared size of KODU, is still accepted.
        QTest::newRow("text fits") << "KODU" << QVariant(QString(20, 'K')) << QVariant(QString(20, 'K'))
                                   << "";
        // A longer text is refused as a whole and never cut to fit.
        QTest::newRow("text too long") << "KODU" << QVariant(QString(10000, 'K')) << refused
                                       << "KODU alanı en fazla 20 karakter olabilir.";
    }
    void valuesAreChecked() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        TestDatabase t;
        declareTable(t);
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        d.setRange("PRICE", 0, 10000);
        // Each field tested gets a good value first, so a refusal can be seen to leave that value
        // in place.
        d.append();
        d.setValue("KODU", "A");
        d.setValue("PRICE", 7);
        d.setValue("ADET", 3);
        const QVariant before = d.value(field);
        try {
            d.setValue(field, value);
            // Reached only when nothing was thrown, so a value that should have been refused fails
            // here.
            QVERIFY2(message.isEmpty(), "accepted");
            QCOMPARE(d.value(field), stored);
        } catch (const ValidationError& e) {
            QCOMPARE(e.message, message);
            QCOMPARE(d.value(field), before);
        }
        // The edit must still be usable after a refusal: the row posts with its earlier values.
        QVERIFY(d.post());
    }

    void updateOfVanishedRowFails() {
        TestDatabase t;
        declareTable(t);
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        d.append();
        d.setValue("KODU", "A");
        d.post();
        // Removes the row behind the dataset's back. The update by key then finds nothing to
        // change, and post() must throw instead of passing for a success.
        t.db().exec("DELETE FROM DENEME");
        d.setValue("KODU", "B");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.post());
    }

    void masterDetailAndLookup() {
        TestDatabase t;
        declareTable(t);
        for (auto [kod, grup] : {std::pair{"A", 1}, {"B", 1}, {"C", 2}})
            t.db().exec("INSERT INTO DENEME (KODU,GRUPID) VALUES (?,?)", {QString(kod), grup});
        TDDSet master;
        master.CommandText = "SELECT DISTINCT GRUPID FROM DENEME ORDER BY GRUPID";
        master.addCalcField("ETIKET", FieldKind::String);
        master.OnCalcFields = [](TDDSet& ds) { ds.setValue("ETIKET", "Grup " + ds.asString("GRUPID")); };
        TDDSet detail;
        detail.eTableName = "DENEME";
        detail.eOrder = "KODU";
        // The detail is never opened by hand: opening the master fills it, and moving the master
        // fills it again. Group 1 has A and B, group 2 only C.
        detail.setMaster(&master, "GRUPID", "GRUPID");
        master.open();
        QCOMPARE(master.asString("ETIKET"), QString("Grup 1"));
        QCOMPARE(detail.recordCount(), 2);
        master.next();
        QCOMPARE(detail.recordCount(), 1);
        QCOMPARE(detail.asString("KODU"), QString("C"));
        QVERIFY(detail.append());
        QCOMPARE(detail.asInt("GRUPID"), 2); // a new detail row takes the master's key

        TDDSet names;
        names.CommandText = "SELECT KODU, ADI FROM DENEME";
        t.db().exec("UPDATE DENEME SET ADI='Ayran' WHERE KODU='A'");
        names.open();
        TDDSet lines;
        lines.CommandText = "SELECT 'A' AS URUNKODU";
        // The arguments are the new field, the dataset to search, the key field here, the key
        // field there and the field to bring back. That dataset is opened before lines.
        lines.addLookupField("URUNADI", &names, "URUNKODU", "KODU", "ADI");
        lines.open();
        QCOMPARE(lines.asString("URUNADI"), QString("Ayran"));
    }

    // Lookups find the first row of a key, whatever the number type, and follow
    // rows added or deleted after the first lookup.
    void lookupsFollowTheirRows() {
        TestDatabase t;
        declareTable(t);
        for (auto [kod, adi, grup] : {std::tuple{"A", "Ayran", 5}, {"A", "Ikinci", 6}, {"B", "Bira", 7}})
            t.db().exec("INSERT INTO DENEME (KODU,ADI,GRUPID) VALUES (?,?,?)",
                        {QString(kod), QString(adi), grup});
        TDDSet names;
        names.eTableName = "DENEME";
        // The order decides which row is first when a key occurs twice: A is Ayran, with Ikinci
        // behind it.
        names.eOrder = "DENEMEID";
        names.open();
        TDDSet lines;
        lines.CommandText = "SELECT 'A' AS URUNKODU, 5.0 AS GRUP UNION ALL SELECT 'C', 7.0";
        lines.addLookupField("URUNADI", &names, "URUNKODU", "KODU", "ADI");
        lines.addLookupField("GRUPKODU", &names, "GRUP", "GRUPID", "KODU");
        lines.open();
        QCOMPARE(lines.asString("URUNADI"), QString("Ayran"));
        QCOMPARE(lines.asString("GRUPKODU"), QString("A")); // 5.0 finds the integer 5
        lines.next();
        // No row has the key C yet, so the lookup gives null and not an error.
        QVERIFY(lines.isNull("URUNADI"));
        QCOMPARE(lines.asString("GRUPKODU"), QString("B"));

        // names stays open while its rows change, so whatever the first lookup remembered must be
        // brought up to date: C now exists, and the first A is gone.
        names.append();
        names.setValue("KODU", "C");
        names.setValue("ADI", "Cay");
        names.post();
        QVERIFY(names.locate("KODU", "A"));
        QVERIFY(names.del());
        // Opening lines again works out its lookup fields anew against the changed names.
        lines.close();
        lines.open();
        QCOMPARE(lines.asString("URUNADI"), QString("Ikinci"));
        lines.next();
        QCOMPARE(lines.asString("URUNADI"), QString("Cay"));
    }

    // Rows written with different fields each get their own statement; an edit
    // writes only what differs from the row as read, a number within its shown
    // digits counting as the same.
    void writesCarryTheirOwnFields() {
        TestDatabase t;
        declareTable(t);
        t.db().eUserCode = "ADMIN";
        TDDSet d;
        d.eTableName = "DENEME";
        d.open();
        d.append();
        d.setValue("KODU", "A");
        d.setValue("PRICE", 0.3);
        d.post();
        // This row sets other fields than the one before. Were the first insert statement used
        // again, ADI and GRUPID would be lost or land in the wrong columns.
        d.append();
        d.setValue("ADI", "Bir ad");
        d.setValue("GRUPID", 4);
        d.post();
        auto q = t.db().exec("SELECT KODU,ADI,PRICE,GRUPID FROM DENEME ORDER BY DENEMEID");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("A"));
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(3).isNull());
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), QString("Bir ad"));
        QCOMPARE(q.value(3).toInt(), 4);
        q.finish();

        QVERIFY(d.locate("KODU", "A"));
        const int before = logRows(t.db());
        // The sum is 0.30000000000000004 as a double, not equal to the stored 0.3 but the same in
        // the digits shown, so it is no change.
        d.setValue("PRICE", 0.1 + 0.2);
        // Set to B and back to A: the comparison is made at post() with the row as read, not at
        // each setValue().
        d.setValue("KODU", "B");
        d.setValue("KODU", "A");
        QVERIFY(d.post());
        QCOMPARE(logRows(t.db()), before); // nothing differs: nothing written
        d.setValue("ADI", "Yeni");
        d.setValue("PRICE", 0.31);
        QVERIFY(d.post());
        // ADI was null before, so nothing stands between its colon and the arrow.
        QCOMPARE(lastLog(t.db())[3], QString("BP : ADI:->Yeni / PRICE:0.3->0.31 / "));
    }
};

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
