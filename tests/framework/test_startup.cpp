// Creation of the framework data module and the database selection.
#include "AppContext.h"
#include "DatabaseSelection.h"
#include "ExchangeRate.h"
#include "IniFile.h"
#include "Parameters.h"
#include "Queries.h"
#include "TestDatabase.h"

#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

// Checks what the data module does while it is created: choosing the database from arguments or
// Database.Ini, bringing the schema up to date and loading parameters into App(). Some cases
// change stored data and call restart, so that the start runs again over it. Others build a TFSDM
// by hand, and either run the whole creation or only selectDatabase. App() is global, so the cases
// that look at a creation that stops early reset it first.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void homeCurrencyIsAlwaysTL() {
        TestDatabase t;
        // A wrong home currency and an empty currency list are both to be put right by the
        // restart.
        WriteParam("TL", "TL Kodu", "USD");
        RunSQL("DELETE FROM DOVIZ");
        t.restart();
        QCOMPARE(App().HomeCurrency, QString("TL"));
        QCOMPARE(ReadParam("TL", "TL Kodu", ""), QString("TL"));
        QCOMPARE(SqlLookup("SELECT ADI FROM DOVIZ WHERE KODU='TL'"), QString("TURK LIRASI"));
        // The list found empty at start gets the four usual currencies, once.
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM DOVIZ WHERE KODU IN ('TL','USD','EURO','GBP')"),
                 QString("4"));
        // The start has already filled the list, so a second call finds rows and adds nothing.
        QVERIFY(!FillEmptyCurrencyList());
        QVERIFY(App().DatabaseReady);
        QCOMPARE(App().StdDecimals, 2);
        QVERIFY(!App().ComputerName.isEmpty());
    }

    // On the server the access table and the user key are made at start, not only by init.
    void serverSchemaStepsAtStart() {
        TestDatabase t;
        if (!t.db().dialect().isPostgres())
            QSKIP("server only");
        // Takes the database back to the state before these steps: no access table and no user
        // key.
        RunSQL("DROP TABLE ERISIM");
        RunSQL("ALTER TABLE [USER] DROP COLUMN USERID");
        // The markers must go too. A step marked as done is not run again, and the table and the
        // column would stay missing.
        RunSQL(
            "DELETE FROM CONFIG WHERE KEYNAME IN ('ERISIM Tablosu 1Yaratildi','User Tablosu 4Guncellendi')");
        t.restart();
        QVERIFY(t.db().objectExists("ERISIM"));
        QVERIFY(t.db().columnsOf("USER").contains("USERID"));
        QCOMPARE(ReadParam("Guncelleme", "ERISIM Tablosu 1Yaratildi", "0"), QString("1"));
    }

    void switchesFromParameters() {
        TestDatabase t;
        // Text that is not a number falls back to two decimals.
        WriteParam("TL", "TL Std Kusurat", "abc");
        WriteParam("Sistem", "Parametreleri Hafızada Tut", "0");
        WriteParam("Yetkilendirme", "Güvenlik Sistemi Devrede", "1");
        t.restart();
        QCOMPARE(App().StdDecimals, 2);
        QVERIFY(!App().ParamCacheOn);
        QVERIFY(App().SecurityOn);
    }

    void missingEmbeddedFileStopsCreation() {
        TestDatabase t;
        // Clears what TestDatabase's own start left behind; otherwise DatabaseReady and
        // ComputerName would say nothing about the creation below. The program folder is set again
        // because the reset empties it.
        App() = AppContext{};
        App().ProgramFolder = t.home();
        TFSDM fsdm({"YOK.MDB"});
        fsdm.DataModuleCreate();
        QVERIFY(!App().DatabaseReady);
        QCOMPARE(t.ui().texts("message"),
                 QStringList{"Database db\\morvane.mdb seklinde Exe den sonra yazılmalıdır."});
        QVERIFY(App().ComputerName.isEmpty()); // creation stopped after the selection
    }

    void serverArguments() {
        TestDatabase t;
        // The order is database, server with port, login and password.
        TFSDM fsdm({"OTELDB", "db.example:5433", "kasa", "secret"});
        // Selecting only fills App(); the server named here is never reached.
        QVERIFY(fsdm.selectDatabase());
        QVERIFY(App().IsSqlServer);
        QCOMPARE(App().DatabaseName, QString("OTELDB"));
        QCOMPARE(App().ServerName, QString("db.example:5433"));
        QCOMPARE(App().LoginName, QString("kasa"));
        QCOMPARE(App().ServerPassword, QString("secret"));
        // The target splits "db.example:5433" into host and port.
        const ConnectionTarget target = DatabaseSelection::target();
        QCOMPARE(target.host, QString("db.example"));
        QCOMPARE(target.port, 5433);
        // The connection string may turn up in messages, so the password is kept out of it.
        QVERIFY(!target.connectionString().contains("secret"));
    }

    // Without the file the server is chosen, and the defaults are written so that there is
    // something to edit.
    void noDatabaseIniChoosesServerAndWritesDefaults() {
        TestDatabase t;
        QFile::remove(t.home() + "/Database.Ini");
        App() = AppContext{};
        App().ProgramFolder = t.home();
        TFSDM fsdm;
        fsdm.DataModuleCreate();
        QVERIFY(App().IsSqlServer);
        QVERIFY(!App().DatabaseReady); // no server name and no dialog here
        IniFile ini(t.home() + "/Database.Ini");
        QCOMPARE(ini.read("Database", "SQL Server 2000"), QString("1"));
        QCOMPARE(ini.read("SQL Server Params", "Database Name"), QString("MORVANE"));
        QCOMPARE(ini.read("SQL Server Params", "Login Name"), QString("SA"));
        // The key is checked for being there, since there is no server name to fill in.
        QVERIFY(ini.contains("SQL Server Params", "Server Name"));
        // No password entry is made up among the defaults.
        QVERIFY(!ini.contains("SQL Server Params", "Numeric Pswd Encrypted"));
    }

    void embeddedFromDatabaseIni() {
        TestDatabase t;
        if (t.db().dialect().isPostgres())
            QSKIP("embedded file selection only");
        QFile::remove(t.home() + "/Database.Ini");
        IniFile ini(t.home() + "/database.ini"); // found whatever its case
        // "0" selects the embedded file and "1" the server.
        ini.write("Database", "SQL Server 2000", "0");
        // The value differs from the real DB/TEST.db in its separator and its case. The final path
        // shows that both are resolved, also where file names are case sensitive.
        ini.write("Hotel", "Veri Tabanı Dosyası", "DB\\test.DB");
        TFSDM fsdm;
        const bool selected = fsdm.selectDatabase();
        QVERIFY2(selected, qPrintable(App().DatabaseName));
        QVERIFY(!App().IsSqlServer);
        fsdm.DB.open();
        QCOMPARE(fsdm.DB.DataSourceName(), t.home() + "/DB/TEST.db");
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
