// Parameters in CONFIG, station parameters, INI settings and the cache.
#include "AppContext.h"
#include "IniFile.h"
#include "Parameters.h"
#include "Queries.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

// Reads and writes parameters through the global functions, and changes the CONFIG table or the
// INI files directly in between, to tell a cached answer from a stored one. Each test makes its
// own TestDatabase, which also supplies the home folder, the message log and the parameter cache.
// App() is global, so a test sets the computer name or the cache switch there before the reads
// that depend on it.
class TestParameters : public QObject {
    Q_OBJECT

    static int rows(TMorvaneDB& db, const QString& section, const QString& key) {
        auto q = db.exec("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?", {section, key});
        q.next();
        return q.value(0).toInt();
    }
    // Changes the row past WriteParam, so the cache does not learn of it.
    static void setStored(TMorvaneDB& db, const QString& section, const QString& key, const QString& value) {
        db.exec("UPDATE CONFIG SET VALUESTR=? WHERE SECTIONSTR=? AND KEYNAME=?", {value, section, key});
    }

private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void missingParameterIsStoredWithDefault() {
        TestDatabase t;
        QCOMPARE(ReadParam("Adisyon", "Aynı Ürünleri Tek Satırda Birlestir", "1"), QString("1"));
        QCOMPARE(rows(t.db(), "Adisyon", "Aynı Ürünleri Tek Satırda Birlestir"), 1);
        // The default is now 0, but the first read stored 1, and a stored value wins over the
        // default of a later call.
        QCOMPARE(ReadParam("Adisyon", "Aynı Ürünleri Tek Satırda Birlestir", "0"), QString("1"));
        QCOMPARE(rows(t.db(), "Adisyon", "Aynı Ürünleri Tek Satırda Birlestir"), 1);
    }

    void cacheServesUntilCleared() {
        TestDatabase t;
        QVERIFY(App().ParamCacheOn);
        QCOMPARE(ReadParam("S", "K", "a"), QString("a"));
        setStored(t.db(), "S", "K", "b");
        QCOMPARE(ReadParam("S", "K", "a"), QString("a"));
        t.fsdm().params().cache().clear();
        QCOMPARE(ReadParam("S", "K", "a"), QString("b"));
        // With the cache off every read goes to the table.
        App().ParamCacheOn = false;
        // Without clearing anything, c is seen at once, which shows that the remembered b is not
        // used.
        setStored(t.db(), "S", "K", "c");
        QCOMPARE(ReadParam("S", "K", "a"), QString("c"));
    }

    void writeThenRead() {
        TestDatabase t;
        // Puts a in the cache first, so the write has to replace or drop that entry for z to come
        // back.
        QCOMPARE(ReadParam("S", "K", "a"), QString("a"));
        QVERIFY(WriteParam("S", "K", "z"));
        QCOMPARE(ReadParam("S", "K", "a"), QString("z"));
        // The write replaces the row; a second one for the same key would leave it open which
        // value is read.
        QCOMPARE(rows(t.db(), "S", "K"), 1);
    }

    // Section, key and value each hold an apostrophe, which would break a statement put together
    // from text.
    void apostrophesAreValues() {
        TestDatabase t;
        QVERIFY(WriteParam("Kasa'nın", "Fiş'in Başlığı", "O'Neil"));
        QCOMPARE(ReadParam("Kasa'nın", "Fiş'in Başlığı", ""), QString("O'Neil"));
    }

    void stationParameters() {
        TestDatabase t;
        App().ComputerName = "KASA1";
        QCOMPARE(ReadStationParam("Printer", "Yazıcı", "P1"), QString("P1"));
        // A station parameter is an ordinary CONFIG row whose section starts with the computer
        // name and a hyphen.
        QCOMPARE(rows(t.db(), "KASA1-Printer", "Yazıcı"), 1);
        // KASA10 begins with KASA1, so a filter on the bare name would show both stations. Only
        // one row may come back below.
        App().ComputerName = "KASA10";
        ReadStationParam("Printer", "Yazıcı", "P10");
        App().ComputerName = "KASA1";
        // The filter text and its values belong together: editorFilter fills this list, and it
        // must go to RunSQL along with the text.
        QVariantList values;
        const QueryResult r =
            RunSQL("SELECT SECTIONSTR FROM CONFIG WHERE " + Parameters::editorFilter(true, &values), values);
        QVERIFY(r.ok());
        QCOMPARE(r->recordCount(), 1);
        QCOMPARE(r->asString("SECTIONSTR"), QString("KASA1-Printer"));
        App().ComputerName = "K_1"; // "_" is no wildcard
        ReadStationParam("X", "Y", "1");
        App().ComputerName = "KA1";
        values.clear();
        const QString filter = Parameters::editorFilter(true, &values);
        QCOMPARE(RunSQL("SELECT * FROM CONFIG WHERE " + filter, values)->recordCount(), 0);
    }

    void unreadableConfigGivesDefaultAndIsNotCached() {
        TestDatabase t;
        // With the table renamed the read fails: the caller gets its default and the user sees one
        // message.
        t.db().execRaw("ALTER TABLE " + t.db().dialect().quoteName("CONFIG") + " RENAME TO CONFIG_OLD");
        QCOMPARE(ReadParam("S", "K", "dflt"), QString("dflt"));
        QCOMPARE(t.ui().texts("message").size(), 1);
        t.db().execRaw("ALTER TABLE CONFIG_OLD RENAME TO " + t.db().dialect().quoteName("CONFIG"));
        // If the failed read had left dflt in the cache, the read below would not find this row.
        t.db().exec(
            "INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('DUVO','S','K','stored')");
        QCOMPARE(ReadParam("S", "K", "dflt"), QString("stored"));
    }

    void writeIsAllOrNothing() {
        TestDatabase t;
        QVERIFY(WriteParam("S", "K", "old"));
        // A value too wide for the column fails on insert; the old row must survive.
        if (t.db().dialect().isPostgres()) {
            QVERIFY(!WriteParam("S", "K", QString(300, 'x')));
            // Emptied so that the next read shows the row in the table and not a remembered value.
            t.fsdm().params().cache().clear();
            QCOMPARE(ReadParam("S", "K", ""), QString("old"));
        }
    }

    void iniSettings() {
        TestDatabase t;
        const QString path = t.home() + "/Database.Ini";
        IniFile(path).write("Rapor Tasarim", "Raporda Standart Unvan2", "xyz123");
        // The stored xyz123 is not returned here: the read gives the default and also writes it
        // into the file. Yeni, stored further down, is returned as it is.
        QCOMPARE(ReadDatabaseIni("Rapor Tasarim", "Raporda Standart Unvan2", "ACME"), QString("ACME"));
        QCOMPARE(IniFile(path).read("Rapor Tasarim", "Raporda Standart Unvan2"), QString("ACME"));
        // Database.Ini is read from disk every time.
        IniFile(path).write("Rapor Tasarim", "Raporda Standart Unvan2", "Yeni");
        QCOMPARE(ReadDatabaseIni("Rapor Tasarim", "Raporda Standart Unvan2", "ACME"), QString("Yeni"));
        // Other INI files are cached like CONFIG, sharing entries by section and key.
        QCOMPARE(ReadIniParam("Hotel", "Otel", "Program Tarihi", "01.01.2026"), QString("01.01.2026"));
        // The file now says 02.01.2026, but the first read is remembered, so neither this value
        // nor the default x is returned.
        IniFile(t.home() + "/Hotel.Ini").write("Otel", "Program Tarihi", "02.01.2026");
        QCOMPARE(ReadIniParam("Hotel", "Otel", "Program Tarihi", "x"), QString("01.01.2026"));
        // Empty section and key become XXX.
        ReadIniParam("Hotel", "", "", "v");
        QCOMPARE(IniFile(t.home() + "/Hotel.Ini").read("XXX", "XXX"), QString("v"));
    }

    void tnmEmptyIsMissing() {
        TestDatabase t;
        // The key exists with an empty value. Here that counts as missing, so the default 120 is
        // returned and written into the file.
        IniFile(t.home() + "/Tnm/URUN.Tnm").write("Grid", "Genislik", "");
        QCOMPARE(ReadTnmParam("URUN", "Grid", "Genislik", "120"), QString("120"));
        QCOMPARE(IniFile(t.home() + "/Tnm/URUN.Tnm").read("Grid", "Genislik"), QString("120"));
        // A name with a path in it gets its own default, not the 120 now stored for URUN.
        QCOMPARE(ReadTnmParam("../URUN", "Grid", "Genislik", "9"), QString("9"));
    }
};

QTEST_GUILESS_MAIN(TestParameters)
#include "test_parameters.moc"
