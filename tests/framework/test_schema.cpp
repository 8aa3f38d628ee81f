// Schema maintenance, record copy and restore, the audit entries and the database choice.
#include "AppContext.h"
#include "AuditLog.h"
#include "CopyRecord.h"
#include "DatabaseChoice.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "IniFile.h"
#include "Parameters.h"
#include "Queries.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace fw;
using testsupport::TestDatabase;

// Exercises table creation and completion, schema steps that run once, record copy, restore from
// the audit log, audit and trace output, and the choice of a database. All cases but the password
// file one build their own TestDatabase and work through its connection and its scripted user
// interface. Answers to dialogs are queued with enqueue before the call that asks, and are used up
// in that order. stockTable gives one shared definition to the cases that need a table with many
// field kinds; they hand it to the SchemaCatalog or to ensureTable before using the table.
class TestSchema : public QObject {
    Q_OBJECT

    static TableDef stockTable() {
        using K = FieldKind;
        // One column for each of seven field kinds, so a copy or a restore has to carry every one
        // of them through its own conversion. The key is an AutoInc column: the table numbers it,
        // and the cases below rely on a new row getting a new number.
        return {"STOKDENEME",
                "STOKDENEMEID",
                {{"STOKDENEMEID", K::AutoInc},
                 {"KODU", K::String, 20},
                 {"FIYAT", K::Float},
                 {"AKTIF", K::Boolean},
                 {"TARIH", K::Date},
                 {"SAAT", K::Time},
                 {"ZAMAN", K::DateTime}}};
    }

private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    // The table starts with two columns while the catalog holds seven, so install must add the
    // other five. The second install meets a complete table and must change nothing; the exact
    // list at the end would show a repeated or misplaced column.
    void installCompletesAndRepeats() {
        TestDatabase t;
        TableDef def = stockTable();
        // Keeps STOKDENEMEID and KODU only, which leaves FIYAT to ZAMAN for install to add.
        def.columns = def.columns.mid(0, 2);
        SchemaSteps::ensureTable(t.db(), def);
        SchemaCatalog::instance().addTable(stockTable());
        SchemaSteps::install(t.db());
        SchemaSteps::install(t.db());
        QCOMPARE(t.db().columnsOf("STOKDENEME"),
                 (QStringList{"STOKDENEMEID", "KODU", "FIYAT", "AKTIF", "TARIH", "SAAT", "ZAMAN"}));
        QVERIFY(t.db().objectExists("LOGLISTESI"));
    }

    // Each step leaves a marker in the parameters, "1" after success and "0" after failure. The
    // default "?" tells a marker stored as "0" from one that was never written.
    void onceOnlyStepsRecordSuccessOnly() {
        TestDatabase t;
        // The select has no table name, so the engine refuses the view. The marker key is built
        // from the view name and the step's number: "BOZUKVIEW 1 Olusturuldu".
        QVERIFY(!SchemaSteps::CreateViewOnce("1", "BOZUKVIEW", "SELECT X FROM"));
        QCOMPARE(ReadParam("Guncelleme", "BOZUKVIEW 1 Olusturuldu", "?"), QString("0"));
        QVERIFY(SchemaSteps::CreateViewOnce("1", "SUBEVIEW", "SELECT SUBEKODU FROM SUBELER"));
        QCOMPARE(ReadParam("Guncelleme", "SUBEVIEW 1 Olusturuldu", "?"), QString("1"));
        QVERIFY(t.db().objectExists("SUBEVIEW"));

        // Column steps keep their markers in a section of their own, under table and column: "OTEL
        // WEBADRES Eklendi".
        QVERIFY(SchemaSteps::AddColumnOnce("OTEL", {"WEBADRES", FieldKind::String, 80}));
        QVERIFY(t.db().columnsOf("OTEL").contains("WEBADRES"));
        QCOMPARE(ReadParam("Guncelleme YeniAlanlar", "OTEL WEBADRES Eklendi", "?"), QString("1"));
        // Adding a column to a table that does not exist is reported by the return value and the
        // "0" marker, not by an exception.
        QVERIFY(!SchemaSteps::AddColumnOnce("YOKTABLO", {"X", FieldKind::Integer}));
        QCOMPARE(ReadParam("Guncelleme YeniAlanlar", "YOKTABLO X Eklendi", "?"), QString("0"));
    }

    // The fields declared on the dataset serve as the wanted shape of the table, without any entry
    // in the catalog.
    void repairFromDatasetFields() {
        TestDatabase t;
        t.db().execRaw("CREATE TABLE ONARIM (ONARIMID INTEGER PRIMARY KEY, KODU VARCHAR(10))");
        TDDSet d;
        d.eTableName = "ONARIM";
        d.addField("ONARIMID", FieldKind::Integer);
        d.addField("KODU", FieldKind::String, 10);
        d.addField("ACIKLAMA", FieldKind::String, 40);
        // ACIKLAMA is declared but not in the table, so opening fails. This is the state
        // RepairTable has to mend; it adds the column and leaves the dataset open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.open());
        QVERIFY(SchemaSteps::RepairTable(d));
        QVERIFY(d.active());
        QVERIFY(t.db().columnsOf("ONARIM").contains("ACIKLAMA"));
        // PostgreSQL folds unquoted names to lower case, hence 'onarim' and 'aciklama' here. The
        // length 40 given to addField must reach the column.
        if (t.db().dialect().isPostgres()) {
            auto q = t.db().exec("SELECT character_maximum_length FROM information_schema.columns "
                                 "WHERE table_name='onarim' AND column_name='aciklama'");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 40);
        }

        // A missing table is created only when the person agrees.
        TDDSet missing;
        missing.eTableName = "YENITABLO";
        missing.addField("YENITABLOID", FieldKind::Integer);
        missing.addField("ADI", FieldKind::String, 20);
        // This answer refuses the creation: RepairTable returns false and no table appears. The
        // same call with a true answer then creates it with both declared columns.
        t.ui().enqueue(false);
        QVERIFY(!SchemaSteps::RepairTable(missing));
        QVERIFY(!t.db().objectExists("YENITABLO"));
        t.ui().enqueue(true);
        QVERIFY(SchemaSteps::RepairTable(missing));
        QCOMPARE(t.db().columnsOf("YENITABLO"), (QStringList{"YENITABLOID", "ADI"}));
    }

    // CopyRecord fills the target but does not write it; the row exists only after post.
    void copyKeepsValuesAndDates() {
        TestDatabase t;
        SchemaCatalog::instance().addTable(stockTable());
        SchemaSteps::ensureTable(t.db(), stockTable());
        WriteParam("Versiyon Upgrade", "SQL2000 e aktarim", "1");
        // STOKDENEMEID is left out so that the table numbers the row. The date goes through the
        // dialect's own form, as the engines may store dates differently.
        t.db().exec("INSERT INTO STOKDENEME (KODU,FIYAT,TARIH) VALUES ('A',2.5,?)",
                    {t.db().dialect().toDb(QDate(1899, 12, 1), FieldKind::Date)});
        TDDSet source, target;
        source.eTableName = target.eTableName = "STOKDENEME";
        source.open();
        target.open();
        QVERIFY(CopyRecord(source, target));
        // The key must not be copied. Left null, it gets a number from the table at post; a copied
        // one would collide with the source row.
        QVERIFY(target.isNull("STOKDENEMEID"));
        QVERIFY(target.post());
        QVERIFY(target.asInt("STOKDENEMEID") != source.asInt("STOKDENEMEID"));
        // The source was opened while the table held one row, so it is opened again before two are
        // expected.
        source.reopen();
        QCOMPARE(source.recordCount(), 2);
        source.last();
        QCOMPARE(source.value("TARIH").toDate(), QDate(1899, 12, 1));
        QCOMPARE(source.asFloat("FIYAT"), 2.5);
    }

    // A full round trip: the row is written, deleted, rebuilt from the text in the log entry, and
    // then compared field by field.
    void restoreDeletedRecord() {
        TestDatabase t;
        SchemaCatalog::instance().addTable(stockTable());
        SchemaSteps::ensureTable(t.db(), stockTable());
        t.db().eUserCode = "ADMIN";
        TDDSet d;
        d.eTableName = "STOKDENEME";
        d.open();
        d.append();
        d.setValue("KODU", "K1");
        d.setValue("FIYAT", 12.75);
        d.setValue("AKTIF", 1);
        d.setValue("TARIH", QDate(2026, 3, 5));
        d.setValue("SAAT", QTime(10, 15, 0));
        d.setValue("ZAMAN", QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
        d.post();
        // Read before the deletion, since afterwards the dataset no longer stands on this row.
        const int oldId = d.asInt("STOKDENEMEID");
        d.del();
        // Filtered on SIL because the log may hold other kinds of entry for the same row. ICERIK1
        // holds the deleted row's values as text.
        const QueryResult log = RunSQL("SELECT ISLEM, TABLOADI, ICERIK1 FROM LOGLISTESI WHERE ISLEM='SIL'");
        QVERIFY(log.hasRows());
        // The same content under another kind of entry is refused with a message, and nothing is
        // inserted.
        QVERIFY(!AuditLog::RestoreDeletedRecord("EKLE", "STOKDENEME", log->asString("ICERIK1")));
        QCOMPARE(t.ui().texts("error").last(), QString("Sadece Silinen LOG kayıtları için kullanılabilir."));
        QVERIFY(AuditLog::RestoreDeletedRecord(log->asString("ISLEM"), log->asString("TABLOADI"),
                                               log->asString("ICERIK1")));
        QCOMPARE(t.ui().texts("info").last(), QString("Silinen kayıt tabloya tekrar eklendi."));
        // The restore writes to the table and not through this dataset, so it has to be read
        // again.
        d.reopen();
        QCOMPARE(d.recordCount(), 1);
        QVERIFY(d.asInt("STOKDENEMEID") != oldId); // the auto number was left to the table
        QCOMPARE(d.asString("KODU"), QString("K1"));
        QCOMPARE(d.asFloat("FIYAT"), 12.75);
        QCOMPARE(d.asInt("AKTIF"), 1);
        QCOMPARE(d.value("TARIH").toDate(), QDate(2026, 3, 5));
        QCOMPARE(d.value("SAAT").toTime(), QTime(10, 15, 0));
        QCOMPARE(d.asDateTime("ZAMAN"), QDateTime(QDate(2026, 3, 5), QTime(10, 15, 30)));
        // The table name comes from the log entry and ends up in a statement, so a name carrying
        // SQL must be refused. LOG still being there shows that the second statement did not run.
        QVERIFY(!AuditLog::RestoreDeletedRecord("SIL", "X; DROP TABLE LOG", "A : 1\r"));
        QVERIFY(t.db().objectExists("LOG"));
    }

    void designerEntryAndTrace() {
        TestDatabase t;
        App().UserCode = "MEHMET";
        App().ComputerName = "RESTORANKASA1";
        // The user is cut to five characters and the computer to eight: MEHMET on RESTORANKASA1
        // gives MEHME(RESTORAN). Single and double quotes are dropped from the text, so A='1' is
        // logged as A=1.
        QVERIFY(AuditLog::WriteLogEntry("SQL", "", "UPDDEL", "SELECT * FROM X WHERE A='1' AND \"B\"=2"));
        const QueryResult r = RunSQL("SELECT KULLANICI, ISLEM, TABLOADI, DEGISIKLIK FROM LOGLISTESI");
        QCOMPARE(r->asString("KULLANICI"), QString("MEHME(RESTORAN)"));
        QCOMPARE(r->asString("ISLEM"), QString("UPDDEL"));
        QCOMPARE(r->asString("TABLOADI"), QString("SQL"));
        QCOMPARE(r->asString("DEGISIKLIK"), QString("SELECT * FROM X WHERE A=1 AND B=2"));

        // Tracing is on for exactly one statement, so one file with a known first line can be
        // expected. The flag lives in the global App() and would trace the following statements
        // too if left on.
        App().SqlTraceOn = true;
        // WHERE 1=0 changes no row, yet the command is traced.
        RunSQL("UPDATE OTEL SET ODASAYI=1 WHERE 1=0");
        App().SqlTraceOn = false;
        const QStringList traces = QDir(t.home() + "/Actions").entryList(QDir::Files);
        QCOMPARE(traces.size(), 1);
        IniFile trace(t.home() + "/Actions/" + traces.first());
        const QString line = trace.read("Liste", trace.keys("Liste").first());
        QVERIFY(line.contains(" Kullanıcı : MEHMET \"UPDATE OTEL SET ODASAYI=1 WHERE 1=0 \""));
    }

    void chooseEmbeddedFile() {
        TestDatabase t;
        if (t.db().dialect().isPostgres())
            QSKIP("embedded files only");
        // A second file gives the list something to choose from; embeddedFiles returns the names
        // in alphabetical order.
        QFile::copy(t.home() + "/DB/TEST.db", t.home() + "/DB/IKINCI.db");
        QCOMPARE(DatabaseChoice::embeddedFiles(), (QStringList{"IKINCI.db", "TEST.db"}));
        t.fsdm().setDatabaseArguments({});
        // A refused confirmation makes chooseEmbedded return false; the accepted one below writes
        // the choice to Database.Ini and moves the open connection.
        t.ui().enqueue(false);
        QVERIFY(!DatabaseChoice::chooseEmbedded("IKINCI.db"));
        t.ui().enqueue(true);
        QVERIFY(DatabaseChoice::chooseEmbedded("IKINCI.db"));
        IniFile ini(t.home() + "/Database.Ini");
        // The file is stored relative to the program folder with a backslash, while the connection
        // reports the full path with forward slashes.
        QCOMPARE(ini.read("Hotel", "Veri Tabanı Dosyası"), QString("DB\\IKINCI.db"));
        QCOMPARE(ini.read("Database", "SQL Server 2000"), QString("0"));
        QCOMPARE(t.db().DataSourceName(), t.home() + "/DB/IKINCI.db");
    }

    void serverPasswordGoesToPgpass() {
        QTemporaryDir dir;
        // libpq reads this variable for the place of the password file, so the test leaves the
        // file of the person running it alone.
        qputenv("PGPASSFILE", (dir.path() + "/pgpass").toUtf8());
        DatabaseChoice::rememberPassword("db.local:5433", "kasa", "s:cret");
        // Same server and login as before, so the line is replaced and not added. The replaced
        // password held a colon, which is also the field separator of this format.
        DatabaseChoice::rememberPassword("db.local:5433", "kasa", "yeni");
        QFile f(dir.path() + "/pgpass");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The fields are host, port, database, user and password; the star matches any database.
        QCOMPARE(QString::fromUtf8(f.readAll()), QString("db.local:5433:*:kasa:yeni\n"));
        // libpq ignores a password file on Unix that group or others can access.
        QCOMPARE(QFileInfo(f).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        qunsetenv("PGPASSFILE");
    }

    void newCompanyOnServer() {
        TestDatabase t;
        if (!t.db().dialect().isPostgres())
            QSKIP("a server only");
        const QString server = t.databaseArguments()[1], login = t.databaseArguments()[2];
        QDir(t.home()).mkpath("DB");
        QFile script(t.home() + "/DB/dbscript.sql");
        QVERIFY(script.open(QIODevice::WriteOnly));
        // OTELADI stands for the new company's code, and GO ends a batch.
        script.write("CREATE DATABASE \"OTELADI\"\nGO\nSELECT 1");
        script.close();
        // The process number keeps two runs on the same server from making the same database.
        const QString code = QString("yeni_%1").arg(QCoreApplication::applicationPid());
        // A space and a semicolon are not allowed in a code, so newCompany gives up.
        t.ui().enqueue("bad code;");
        QVERIFY(!DatabaseChoice::newCompany(server, login, ""));
        t.ui().enqueue(code);
        t.ui().enqueue(true); // valid for the whole system
        QVERIFY(DatabaseChoice::newCompany(server, login, ""));
        QVERIFY(DatabaseChoice::serverDatabases(server, login, "").contains(code));
        QCOMPARE(IniFile(t.home() + "/Database.Ini").read("SQL Server Params", "Database Name"), code);
        {
            // The scope closes this connection before the database is dropped below. Finding
            // CONFIG shows that the program's tables were made in the new database.
            TMorvaneDB created;
            ConnectionTarget target;
            target.engine = Engine::PostgreSQL;
            ConnectionTarget::splitServer(server, &target.host, &target.port);
            target.user = login;
            target.database = code;
            created.setTarget(target);
            QVERIFY(created.objectExists("CONFIG"));
        }
        // The new database is separate from the one TestDatabase made, so it is removed here.
        // PostgreSQL cannot drop the database a session is connected to, hence the other
        // connection; FORCE ends sessions still open on it.
        t.db().execRaw("DROP DATABASE \"" + code + "\" WITH (FORCE)");
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
