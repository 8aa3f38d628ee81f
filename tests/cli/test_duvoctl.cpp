// duvoctl as a script sees it: output, exit status, and what it leaves behind.
#include "FakePostgres.h"
#include "FakeSmtpServer.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "PdfText.h"
#include "PrinterPort.h"
#include "RoomCardFrame.h"
#include "SerialPair.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FakeSmtpServer;
using testsupport::PrinterPort;
using testsupport::TestDatabase;

// Runs the built duvoctl program in separate processes and compares its exit status, standard
// output, standard error and the files and database rows it leaves. A slot typically takes a
// database from TestDatabase and a temporary folder as the installation, fills it with init or
// demo, then plays a sequence of commands through the duvoctl() helper. The commands share nothing
// but that folder and that database, so their order inside a slot matters: check numbers such as
// 1, 2 and 3 come from a counter that earlier commands moved on. Slots that need two commands at
// once, or a command to be answered or killed midway, start a QProcess themselves. Some slots skip
// themselves when the engine under test or a serial line pair does not fit.
class TestDuvoctl : public QObject {
    Q_OBJECT

    struct Run {
        // The slots compare this with 0 for done, 1 for a request refused or failed, and 2 for a
        // command line that is not accepted, such as an unknown command or 30.02.2027 as a date.
        int status;
        QString out;
        QString err;
    };

    // The database options for this engine: none on SQLite (Database.Ini of the
    // new folder decides), the test database on PostgreSQL.
    QStringList databaseOptions(TestDatabase& t) {
        if (TestDatabase::engine() == fw::Engine::SQLite)
            return {};
        // The list is read by position: database name, server, login. The result goes in front of
        // the command words, together with options such as --dept and --waiter.
        const QStringList a = t.databaseArguments();
        return {"--database", a[0], "--server", a[1], "--login", a[2]};
    }

    // Runs one command to its end and returns what it printed. The arguments are put together as
    // home, moment, options, command, so a global option may stand in either list as long as it
    // comes before the command's first word. The call blocks its slot for up to 60 seconds, which
    // is why slots that need something to happen during a command do not use it.
    Run duvoctl(const QString& home, const QStringList& options, const QStringList& command,
                const QByteArray& input = {}) {
        QProcess p;
        // The command acts at a fixed moment unless the test names one.
        QStringList moment;
        // Just the options list is searched, so a test that wants its own moment has to put --now
        // there and not in the command list; otherwise the program would get the option twice.
        if (!options.contains("--now"))
            moment = {"--now", TestDatabase::defaultMoment().toString("dd.MM.yyyy HH:mm:ss")};
        p.start(DUVOCTL_PATH, QStringList{"--home", home} + moment + options + command);
        p.write(input);
        // Closing the channel gives the command an end of file after the input. A command that
        // reads standard input then stops waiting even when the test passed nothing.
        p.closeWriteChannel();
        // The event loop runs meanwhile: a peer of this test (a printer, a mail server) answers the command.
        if (!QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 60000))
            p.kill();
        // Both streams are read after the process has ended, so they are complete. They are
        // decoded as UTF-8 because the messages compared in the slots hold Turkish letters.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // An installation in `home` with the demo written into this engine's database.
    void writeDemo(const QString& home, const QStringList& db) {
        // The installation has to exist before the demo can be written into it. A failing QCOMPARE
        // returns from this helper alone: the failure is recorded, but the calling slot goes on
        // with its next line.
        QCOMPARE(duvoctl(home, db, {"init"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"demo"}).status, 0);
    }

private slots:
    // Qt Test calls a slot of this name before each test function, and before each row of a
    // data-driven one, so it is not counted as a test itself.
    void init() { DUVO_REQUIRE_ENGINE(); }

    // Follows a new installation through init, param and sql. The sql command prints a header line
    // with the column names and then one tab-separated line per row, a form the later slots rely
    // on to look into the database.
    void initParamSql() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        // The subfolder does not exist yet, so init has to create the installation folder as well
        // as its contents.
        const QString home = fresh.path() + "/yeni";
        const QStringList db = databaseOptions(t);

        Run r = duvoctl(home, db, {"init"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // An empty option list means the embedded engine. Database.Ini and the database file in
        // the folder are checked just for that case, since on PostgreSQL the connection comes from
        // the command line.
        if (db.isEmpty()) {
            fw::IniFile ini(home + "/Database.Ini");
            QCOMPARE(ini.read("Database", "SQL Server 2000"), QString("0"));
            QVERIFY(QFile::exists(home + "/DB/DUVO.db"));
        }
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM CONFIG"});
        QCOMPARE(r.status, 0);
        // The whole output is kept, header included, and compared with the output after the second
        // init. A row that init added again would change the number in it.
        const QString count = r.out;
        QVERIFY(count.startsWith("N\n"));
        // A second init changes nothing.
        QCOMPARE(duvoctl(home, db, {"init"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM CONFIG"}).out, count);

        // A query without rows still prints its header, so an empty table gives exactly one line.
        // This also shows that init leaves the hotel table unfilled.
        r = duvoctl(home, db, {"sql", "SELECT OTEL, ODASAYI FROM OTEL"});
        QCOMPARE(r.out, QString("OTEL\tODASAYI\n"));
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM LOGLISTESI"});
        QCOMPARE(r.out, QString("N\n0\n"));

        // The last argument is the default, printed when the key is not stored. ACME comes back
        // here because nothing has been set under this key yet; the next lines store a value and
        // read it without a default.
        r = duvoctl(home, db, {"param", "get", "Kasa", "Fiş Başlığı", "ACME"});
        QCOMPARE(r.out, QString("ACME\n"));
        // The apostrophe would end a text literal if the value were pasted into the statement, so
        // reading O'Neil back unchanged shows that it is carried as a value.
        QCOMPARE(duvoctl(home, db, {"param", "set", "Kasa", "Fiş Başlığı", "O'Neil"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"param", "get", "Kasa", "Fiş Başlığı"}).out, QString("O'Neil\n"));
        QCOMPARE(duvoctl(home, db, {"param", "set", "--station", "Printer", "Adisyon", "P1"}).status, 0);
        // A station setting is stored with the station's name in front of the section, as in
        // name-Printer. The name differs between machines, so the query matches just the end of
        // the section.
        r = duvoctl(
            home, db,
            {"sql", "SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR LIKE '%-Printer' AND KEYNAME='Adisyon'"});
        QCOMPARE(r.out, QString("VALUESTR\nP1\n"));

        // A statement that fails and a command that does not exist are told apart: the first needs
        // merely a status other than 0 and the query message, the second must give exactly 2.
        r = duvoctl(home, db, {"sql", "SELECT * FROM YOK"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains("Query Calismadi"));
        r = duvoctl(home, db, {"nosuch"});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("Bilinmeyen komut"));
    }

    // Checks the demo's master data mostly by lower limits, so products can be added to it without
    // touching this slot, and then the counters and the business date, which have to survive from
    // one process to the next.
    void demoCounterDate() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        QCOMPARE(duvoctl(home, db, {"init"}).status, 0);
        Run r = duvoctl(home, db, {"demo"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(duvoctl(home, db, {"demo"}).status, 0); // again: nothing added
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM DEPART WHERE YI<>0"});
        QCOMPARE(r.out, QString("N\n5\n"));
        r = duvoctl(
            home, db,
            {"sql", "SELECT COUNT(*) AS N FROM URUN WHERE FIYAT>0 AND GRUP IN (SELECT KODU FROM URUNGRUP)"});
        // The number is on the second line, below the header. value(1) gives an empty text when
        // that line is absent and toInt() turns it into 0, so a failed query fails the comparison
        // instead of reading past the list.
        QVERIFY(r.out.split('\n').value(1).toInt() >= 40);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM URUN WHERE DOVIZ IN ('USD','EURO')"});
        QVERIFY(r.out.split('\n').value(1).toInt() >= 2);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM MASALAR WHERE DEPART='01'"});
        QVERIFY(r.out.split('\n').value(1).toInt() > 0);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM GARSON WHERE GSIFRE IS NOT NULL"});
        QVERIFY(r.out.split('\n').value(1).toInt() >= 2);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM UFIYAT WHERE DEPART='02'"});
        QVERIFY(r.out.split('\n').value(1).toInt() > 0);

        // Two separate processes ask for the next number and get 1 and 2, so the counter is kept
        // in the database and not in the running program.
        QCOMPARE(duvoctl(home, db, {"counter", "next", "ADISYON"}).out, QString("1\n"));
        QCOMPARE(duvoctl(home, db, {"counter", "next", "ADISYON"}).out, QString("2\n"));
        QCOMPARE(duvoctl(home, db, {"date", "set", "01.03.2027"}).out, QString("01.03.2027\n"));
        QCOMPARE(duvoctl(home, db, {"date"}).out, QString("01.03.2027\n"));
        // The date has the right form but no such day exists in February. It is refused with 2, as
        // a bad argument, and not moved on to the first days of March.
        r = duvoctl(home, db, {"date", "set", "30.02.2027"});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("Geçersiz tarih"));
        // The summary menu has products; a whisky in dollars goes on at the day's rate (the demo run
        // again on a new business day adds that day's rates); the line controls ask the manager's password.
        QCOMPARE(duvoctl(home, db, {"demo"}).status, 0);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM URUN WHERE ADI4='1'"});
        QVERIFY(r.out.split('\n').value(1).toInt() >= 10);
        // The check number is taken from the output instead of being written down, because the
        // counter calls above have already used up numbers of ADISYON.
        const QString check =
            duvoctl(home, db + QStringList{"--waiter", "01"}, {"check", "open", "--table", "7"})
                .out.trimmed();
        r = duvoctl(home, db + QStringList{"--waiter", "01"}, {"check", "add", check, "B05"});
        QCOMPARE(r.out, QString("378.9\n"));
        // param get prints the value as stored, so the prefix shows that CONFIG holds an Argon2id
        // hash for each of these four settings and not the password in plain text.
        for (const char* name :
             {"Adisyon Satir Sil", "Adisyon Satir Azalt", "Adisyon Satir Ikram", "Fiyat Degistir Yetkisi"})
            QVERIFY(duvoctl(home, db, {"param", "get", "Sistem", name}).out.startsWith("$argon2id$"));
    }

    // On the demo: a table opened, ordered, printed and paid, part of it ahead; the table turns dirty.
    // A split that misses by a cent pays nothing; a check left on a house account is its card's debit.
    void paymentCommands() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // The moment is part of these options, so duvoctl() does not add its own. Commands run
        // below without this list still act at the default moment.
        const QStringList waiter{"--dept", "01", "--waiter", "01", "--now", "13.12.2026 12:00:00"};
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "5", "--covers", "2"}).out,
                 QString("1\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "1", "A01", "2"}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter, {"check", "send", "1"}).status, 0);
        // The amount is typed with a decimal comma and printed with a point. Two A01 at 380 make
        // 760; 100.5 paid ahead leaves 759.5 less 100, that is 659.5.
        Run r = duvoctl(home, db + waiter, {"check", "interim", "1", "--cash", "100,50"});
        QCOMPARE(r.out, QString("ODENEN\tKALAN\n100.5\t659.5\n"));
        // The part payment shows on the table as well: its state is 6 while the check is partly
        // paid, and it becomes 3 once the rest is paid below.
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='5'"}).out,
                 QString("STATU\n6\n"));
        // Payment waits for the check's print: "No" stops it.
        r = duvoctl(home, db + waiter + QStringList{"--no"}, {"check", "pay", "1", "--cash", "760"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("Adisyon Yazdırılmadan Ödeme Alınamaz"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "print", "1"}).status, 0);
        // 660.5 + 99.49 = 759.99 against a total of 760, one cent short. The cash figure includes
        // the 100.5 taken ahead: the split has to cover the whole check and not just the 659.5
        // still open.
        r = duvoctl(home, db + waiter + QStringList{"--no"},
                    {"check", "pay", "1", "--cash", "660.5", "--card", "99.49"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("Ödeme Tutarı Adisyon Toplamına Eşit Olmalıdır ! "));
        r = duvoctl(home, db + waiter + QStringList{"--no"},
                    {"check", "pay", "1", "--cash", "660.5", "--card", "99.5", "--bank", "AKBANK"});
        QCOMPARE(r.status, 0);
        // The second to last column shows the paid check moved from table 5 to Z5. The prefix
        // frees the table number for a next check, while the 3 after it is the table's state.
        QCOMPARE(r.out, QString("ONAKIT\tOKK\tOTICKET\tOTICKET2\tOTICKET3\tOTICKET4\tOACIK\tMASANO\tSTATU\n"
                                "660.5\t99.5\t0\t0\t0\t0\t0\tZ5\t3\n"));
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT KKTURU FROM ADISYON"}).out, QString("KKTURU\nAKBANK\n"));

        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "6"}).out, QString("2\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "2", "A01"}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter, {"check", "print", "2"}).status, 0);
        // Card 5009 is unknown and 5001 is a customer of the demo. The refused attempt must leave
        // check 2 open, otherwise the payment with the right card just below could not succeed.
        r = duvoctl(home, db + waiter, {"check", "pay", "2", "--whole", "account", "--card-no", "5009"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("Bu Müşteri Kartı Tanımsız !"));
        r = duvoctl(home, db + waiter, {"check", "pay", "2", "--whole", "account", "--card-no", "5001"});
        QCOMPARE(r.status, 0);
        // COALESCE is needed because NULL NOT LIKE 'D_' is neither true nor false, and the row
        // written by the payment would be dropped if its ENO were NULL. The expected row debits
        // customer 1 with 380, the price of one A01, and names check 2 in ACOUNTER.
        QCOMPARE(
            duvoctl(
                home, db,
                {"sql", "SELECT MUSTERIID, BORC, ACOUNTER FROM MUSTISL WHERE COALESCE(ENO,'') NOT LIKE 'D_'"})
                .out,
            QString("MUSTERIID\tBORC\tACOUNTER\n1\t380\t2\n")); // the demo's own rows left out
        // A kind of payment that the command does not know is a usage error, so the status is 2
        // although the check has been paid by now.
        QCOMPARE(duvoctl(home, db, {"check", "pay", "2", "--whole", "cheque"}).status, 2);
    }

    // A hotel outlet on the demo: a guest's room card found, its person on the check, paid part in cash
    // and the rest on the folio; the folio shows its rows. A second card for the room, no third.
    // A form opened by name lists as the form does: a prefix ignoring Turkish case, the operators, the
    // row limit and its label, never a password column; the statement carries only bound values.
    void formList() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // Typed in small letters with a plain i, the filter still has to find ALİ, which begins
        // with the same letters once Turkish upper case is applied. It matches the beginning of
        // the name, so the surname is not needed.
        Run r = duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GADI=ali"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // The header is tested for the absence of the password column, so the column itself is
        // missing from the list and not merely blank in the rows.
        QVERIFY2(lines.value(0).startsWith("GKODU\tGADI\t") && !lines.value(0).contains("GSIFRE"),
                 qPrintable(r.out));
        QVERIFY(lines.value(1).startsWith("01\tALİ YILMAZ\t") && !r.out.contains("1001"));
        QCOMPARE(lines.value(2), QString("Toplam : 1 Kayıt"));
        // The first equals sign separates the field from its condition, so the condition here is
        // >=03. Six line ends are the header, four waiters and the total line.
        QCOMPARE(duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GKODU=>=03"}).out.count('\n'), 6);
        // With --sql the statement and its bound value are printed. The value shows what the
        // filter does to typed text: o'neil becomes O'NEIL% with the apostrophe not doubled,
        // because it never becomes part of the statement.
        r = duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GADI=o'neil", "--sql"});
        QVERIFY2(r.out.contains(" LIKE ?") && r.out.endsWith("\nO'NEIL%\n"), qPrintable(r.out));
        // The limit is lowered to 10 so that the 33 tables of the demo exceed it. The list then
        // ends with the label for a cut list instead of a total.
        QCOMPARE(duvoctl(home, db, {"param", "set", "DataSet", "Listelerde Std Kayit Sayisi", "10"}).status,
                 0);
        r = duvoctl(home, db, {"form", "list", "FMasalar"});
        QVERIFY2(r.out.endsWith("\nİlk 10 Kayıt ... Hepsi İçin % İle Filitreleyiniz... \n"),
                 qPrintable(r.out));
        // A single % as the condition asks for the whole list and lifts the row limit: the same
        // setting of 10 is still stored, yet all 33 tables are counted.
        r = duvoctl(home, db, {"form", "list", "FMasalar", "--filter", "MASANO=%"});
        QVERIFY2(r.out.endsWith("\nToplam : 33 Kayıt\n"), qPrintable(r.out));
        QCOMPARE(duvoctl(home, db, {"form", "list", "FYok"}).err,
                 QString("Form Adını FYok Olarak Tanımlamayı Unutmayınız!\n"));
        // A filter on a field that the form does not have fails instead of being ignored, which
        // would have listed the waiters unfiltered.
        QCOMPARE(duvoctl(home, db, {"form", "list", "FGarson", "--filter", "YOKALAN=1"}).status, 1);
    }

    // Records kept through the forms by name: added with the form's mandatory fields, changed, copied
    // without the card code, deleted all or nothing, printed; a deleted currency whose name holds an
    // apostrophe comes back equal from the log.
    void formEditing() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // Adding prints the key of the new record, so a script can go on with it. The same holds
        // for the copy further down, which prints the new key 10.
        QCOMPARE(duvoctl(home, db, {"form", "add", "FGarson", "GKODU=09", "GADI=CAN", "GSIFRE=1009"}).out,
                 QString("09\n"));
        QCOMPARE(duvoctl(home, db, {"form", "set", "FGarson", "09", "GADI=CAN ER"}).status, 0);
        // The copy takes the fields of waiter 09 and replaces those named on the command line. It
        // is made after the name was changed, so both records are found as CAN ER.
        QCOMPARE(duvoctl(home, db, {"form", "copy", "FGarson", "09", "GKODU=10"}).out, QString("10\n"));
        Run r = duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GADI=can"});
        QVERIFY2(r.out.contains("\n09\tCAN ER\t") && r.out.contains("\n10\tCAN ER\t"), qPrintable(r.out));
        QCOMPARE(
            duvoctl(home, db, {"sql", "SELECT COALESCE(GSIFRE,'-') AS S FROM GARSON WHERE GKODU='10'"}).out,
            QString("S\n-\n")); // a copy is another waiter: no card code
        // The form refuses a record without its mandatory field. The message has a carriage return
        // between its two sentences, and the comparison is exact, so changing that character
        // breaks scripts that match it.
        QCOMPARE(
            duvoctl(home, db, {"form", "add", "FDoviz", "ADI=FRANK"}).err,
            QString("KODU Alanı Doldurulması Zorunludur\rLütfen Kaydetmeden Önce Bu Alanı Doldurunuz\n"));
        r = duvoctl(home, db, {"form", "print", "FGarson", "09"});
        QVERIFY2(r.out.contains("GADI                 : CAN ER") && !r.out.contains("1009"),
                 qPrintable(r.out));
        r = duvoctl(home, db, {"form", "report", "FDoviz"});
        QVERIFY2(r.status == 0 && r.out.contains("Döviz Listesi") && r.out.contains("USD"),
                 qPrintable(r.err));

        // Deleting three, one of them missing: none goes.
        QCOMPARE(duvoctl(home, db, {"form", "delete", "FGarson", "09", "10", "99"}).status, 1);
        // Four lines are the header, waiters 09 and 10, and the total. If the failed deletion had
        // removed the records that do exist before it met 99, there would be fewer.
        QCOMPARE(duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GADI=can"}).out.count('\n'), 4);
        QCOMPARE(duvoctl(home, db, {"form", "delete", "FGarson", "09", "10"}).status, 0);
        // A card code is never found by its prefix.
        r = duvoctl(home, db, {"form", "list", "FGarson", "--filter", "GSIFRE=1"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("GSIFRE alanında arama yapılamaz.\n"));

        // The currency name with an apostrophe is chosen for the way back: the deleted record is
        // kept in the log as data, and restoring has to rebuild it without the quote cutting the
        // value short.
        QCOMPARE(duvoctl(home, db, {"form", "add", "FDoviz", "KODU=KKL", "ADI=KUZEY'İN LİRASI"}).status, 0);
        QCOMPARE(
            duvoctl(home, db, {"user", "add", "MUDUR", "--level", "7", "--password-stdin"}, "gizli\n").status,
            0);
        // The deletion is made under a user name given with --user. The log entry it leaves is
        // what the next commands list and restore.
        QCOMPARE(duvoctl(home, db, {"--user", "MUDUR", "form", "delete", "FDoviz", "KKL"}).status, 0);
        r = duvoctl(home, db, {"log", "list", "--table", "DOVIZ", "--action", "SIL"});
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // Three lines are the header, one entry and a closing line. lines[1] is therefore the
        // entry and its first tab-separated field the number that log restore expects; the list is
        // kept because the rights checks at the end use that number again.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(duvoctl(home, db, {"log", "restore", lines[1].section('\t', 0, 0)}).status, 0);
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT ADI FROM DOVIZ WHERE KODU='KKL'"}).out,
                 QString("ADI\nKUZEY'İN LİRASI\n"));
        // A waiter never comes back from the log without the card code it does not hold.
        QCOMPARE(duvoctl(home, db, {"form", "add", "FGarson", "GKODU=11", "GADI=CEM", "GSIFRE=1011"}).status,
                 0);
        QCOMPARE(duvoctl(home, db, {"--user", "MUDUR", "form", "delete", "FGarson", "11"}).status, 0);
        r = duvoctl(home, db, {"log", "list", "--table", "GARSON", "--action", "SIL"});
        // value(1) and section() take the entry's number from the second line of the listing, as
        // above. The restore has to fail this time because the table has a password field,
        // whatever record the entry holds.
        r = duvoctl(home, db,
                    {"log", "restore", r.out.split('\n', Qt::SkipEmptyParts).value(1).section('\t', 0, 0)});
        QCOMPARE(r.status, 1);
        QVERIFY2((r.out + r.err).contains("Şifre alanı olan bir tablonun kaydı geri alınamaz."),
                 qPrintable(r.out + r.err));

        // With the security system on, a group without the list right lists nothing, and restores nothing.
        QCOMPARE(
            duvoctl(home, db, {"user", "add", "KASA", "--level", "2", "--is-group", "--password-stdin"}, "\n")
                .status,
            0);
        QCOMPARE(
            duvoctl(home, db, {"user", "add", "AYSE", "--group", "KASA", "--password-stdin"}, "x\n").status,
            0);
        // The rights are checked from here on, so the commands that set up records without a user
        // come first in the slot.
        QCOMPARE(duvoctl(home, db, {"param", "set", "Yetkilendirme", "Güvenlik Sistemi Devrede", "1"}).status,
                 0);
        // The row is written for the group KASA, not for AYSE. Her command is then refused with
        // the group's code in the message, which shows that she gets her rights through the group.
        QCOMPARE(
            duvoctl(home, db, {"sql", "INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('KASA','Log Listesi',0)"})
                .status,
            0);
        r = duvoctl(home, db, {"--user", "AYSE", "log", "list"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("KASA Kodlu Grup veya Kullanıcının Log Listesi Formunu Açma Yetkisi Yok"),
                 qPrintable(r.err));
        QCOMPARE(duvoctl(home, db, {"--user", "AYSE", "form", "list", "FGarson"}).status,
                 0); // no row: level 2
        // Listing the log is not enough to write a deleted record back.
        QCOMPARE(duvoctl(home, db,
                         {"sql", "UPDATE USERD SET LISTE=1, EKLE=0 WHERE KODU='KASA' AND FORM='Log Listesi'"})
                     .status,
                 0);
        // Listing is now allowed and adding is not. Writing a record back counts as adding, so the
        // message names EKLE; the entry is the currency's from the first part of the slot.
        r = duvoctl(home, db, {"--user", "AYSE", "log", "restore", lines[1].section('\t', 0, 0)});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("KASA Kodlu Grup veya Kullanıcının Log Listesi Formunda EKLE Yetkisi Yok"),
                 qPrintable(r.err));
    }

    // Customer cards through duvoctl: a card by the card screen's rules, money paid in, the statement,
    // the cash desk and the return that settles the card.
    // A customer's past orders as the delivery order screen lists them.
    void deliveryOrders() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // customer add prints the new customer's number. The toInt() test below catches an error
        // text in its place before the number is pasted into a statement.
        const Run added = duvoctl(home, db, {"customer", "add", "PAKETCI", "--kartno", "P-1"});
        const QString id = added.out.trimmed();
        QVERIFY2(id.toInt() > 0, qPrintable(added.err));
        const QStringList waiter{"--waiter", "01", "--now", "13.12.2026 12:00:00"};
        const QString check = duvoctl(home, db + waiter, {"check", "open", "--table", "5"}).out.trimmed();
        // Two A01 are sent and a third is ordered afterwards. Because the sent line stays apart,
        // the check holds two lines of the same product, with quantities 2 and 1, which the two
        // listings below treat differently.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter, {"check", "send", check}).status, 0); // a sent line is not merged
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "1"}).status, 0);
        // The customer is put on the check directly in the database, so the slot tests the listing
        // without going through the delivery screen's way of opening a check.
        QCOMPARE(
            duvoctl(home, db, {"sql", "UPDATE ADISYON SET MUSTERIID=" + id + " WHERE FISCOUNTER=" + check})
                .status,
            0);
        Run r = duvoctl(home, db, {"delivery", "orders", id});
        QCOMPARE(r.status, 0);
        QStringList lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2 + 1); // the two lines, then the count
        QCOMPARE(lines.last(), QString("1 Adisyon"));
        // Fields count from 0, so the seventh field of a line is the product code.
        QCOMPARE(lines.first().split('\t').value(6), QString("A01"));
        r = duvoctl(home, db, {"delivery", "orders", id, "--most"});
        lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        // With --most the lines are added up by product: 2 + 1 gives a single row for A01 with 3.
        // mid(2, 2) picks the product code and the quantity from it, and the second line of the
        // output is its closing line.
        QCOMPARE(lines.first().split('\t').mid(2, 2), (QStringList{"A01", "3"}));
        QCOMPARE(duvoctl(home, db, {"delivery", "orders", "X"}).status, 2);
    }

    // A call as the modem reports it: the demo's delivery customer on the first free PAKET table, the items
    // added as the screen's button does, the order stored; an unknown number becomes the customer code.
    void deliveryCall() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        // Waiter 05 is put into the shared options here, so the calls and the courier runs below
        // are all made in that name unless a command names another courier.
        const QStringList db = databaseOptions(t) + QStringList{"--waiter", "05"};
        writeDemo(home, db);
        // NAME<TAB>VALUE lines as a map.
        auto fields = [](const QString& out) {
            // Only the first tab separates name and value; section() from field 1 on keeps any
            // later tabs in the value. A name that comes twice keeps its last value.
            QMap<QString, QString> m;
            for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
                m.insert(line.section('\t', 0, 0), line.section('\t', 1));
            return m;
        };
        // The same product is given twice, as two presses of its button. Nothing has been sent to
        // the kitchen between them, so they end as one line with quantity 2.
        Run r = duvoctl(home, db, {"call", "02165551010", "--product", "A01", "--product", "A01"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QMap<QString, QString> check = fields(r.out);
        QCOMPARE(check["PANEL"], QString("1 : 02165551010 EMRE ŞAHİN"));
        // The number is matched to customer 5 of the demo, and the check opens in department 05 on
        // PAKET01, the first free delivery table. The number of this check is kept for the courier
        // runs below.
        QCOMPARE((QStringList{check["DEPKODU"], check["MASANO"], check["MUSTERIID"], check["MUSTERIKODU"],
                              check["FUNVANI"]}),
                 (QStringList{"05", "PAKET01", "5", "P005", "EMRE ŞAHİN"}));
        const QString first = check["FISCOUNTER"];
        QCOMPARE(
            duvoctl(home, db, {"sql", "SELECT URUNKODU, ADET FROM ADSSATIR WHERE FISCOUNTER=" + first}).out,
            QString("URUNKODU\tADET\nA01\t2\n"));
        // For an unknown caller the panel text ends in a blank, where the name would stand, and
        // the customer number stays empty. The caller's number takes the place of the customer
        // code, so the order can still be traced to a telephone.
        r = duvoctl(home, db, {"call", "05559990000", "--line", "2"});
        check = fields(r.out);
        QCOMPARE(check["PANEL"], QString("2 : 05559990000 "));
        QCOMPARE((QStringList{check["MASANO"], check["MUSTERIID"], check["MUSTERIKODU"]}),
                 (QStringList{"PAKET02", "", "05559990000"}));
        // Each call is written down as well, with -1 in REHBERID for the caller who was not found
        // and the waiter who took it.
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT TEL, REHBERID, YETKILI FROM CALLS ORDER BY CALLID"}).out,
                 QString("TEL\tREHBERID\tYETKILI\n02165551010\t5\t05\n05559990000\t-1\t05\n"));
        QCOMPARE(duvoctl(home, db, {"call"}).status, 2);

        // Two calls at once on two terminals: two tables.
        QList<QProcess*> both;
        // The processes are started directly because duvoctl() would wait for the first one to end
        // before starting the second, and the two would never compete for the next free table.
        for (const char* number : {"05320000001", "05320000002"}) {
            auto* p = new QProcess(this);
            p->start(DUVOCTL_PATH, QStringList{"--home", home} + db + QStringList{"call", number});
            both << p;
        }
        QStringList tables;
        for (QProcess* p : both) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            tables << fields(QString::fromUtf8(p->readAllStandardOutput()))["MASANO"];
            delete p;
        }
        // Either process may get table 3 first, so the names are sorted before they are compared.
        // What counts is that the two differ and that no table was passed over.
        tables.sort();
        QCOMPARE(tables, (QStringList{"PAKET03", "PAKET04"}));

        // A run of courier 05 takes the first check; he gets no second run until he is back with his
        // kilometres; a deleted run frees its check.
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "waiting"}).out.count('\n'), 4);
        // This run names courier 06, so it does not block courier 05, for whom the next command
        // opens a run without --courier, taken from the --waiter option.
        r = duvoctl(home, db, {"delivery", "run", "new", "--courier", "06", "--vehicle", "34 PKT 06"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = duvoctl(home, db, {"delivery", "run", "new", "--vehicle", "34 PKT 05"});
        const QString run = r.out.trimmed();
        QVERIFY2(r.status == 0 && run.toInt() > 0, qPrintable(r.err));
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "add", run, first}).status, 0);
        // The check is already on a run, and adding it again is refused even though it is the same
        // run.
        r = duvoctl(home, db, {"delivery", "run", "add", run, first});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("başka bir dağıtıma"), qPrintable(r.err));
        r = duvoctl(home, db, {"delivery", "run", "new"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Bu Dağıtıcı İçin Daha Dönüşü Açık Olan Siparişler Var Yenisi Eklenemez"),
                 qPrintable(r.err));
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "list", "--out"})
                     .out.split('\n')
                     .value(2)
                     .split('\t')
                     .value(8),
                 QString("1"));
        // A return without kilometres is refused and leaves the run open, so that the next command
        // can close it with 12,5, typed with a decimal comma.
        r = duvoctl(home, db, {"delivery", "run", "back", run, "--km", "0"});
        QVERIFY(r.status == 1 && r.err.contains("Lütfen Dönüş Km. sini Yazınız"));
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "back", run, "--km", "12,5"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "list", "--out"}).out.count('\n'), 2); // courier 06's
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "delete", run}).status, 0);
        // The listing has four lines again, as before the runs were made. The deleted run has
        // therefore given its check back to those waiting, although its return had been entered.
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "waiting"}).out.count('\n'), 4);
        // Here the kilometres are given without --km, and in the next command the run is not a
        // number. Both are mistakes in the command line and give 2, unlike the refusals above,
        // which give 1.
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "back", run, "12"}).status, 2);
        QCOMPARE(duvoctl(home, db, {"delivery", "run", "add", "x", "1"}).status, 2);
    }

    // Follows a customer card from its creation through a payment and its return, then lets
    // several terminals add cards at the same moment, and last splits a check onto a printer that
    // is present and then gone.
    void customerCommands() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        Run r = duvoctl(home, db,
                        {"customer", "add", "DENIZ", "--kartno", "D-77", "--tur", "aylik", "--limit", "200"});
        QCOMPARE(r.status, 0);
        const QString id = r.out.trimmed();
        QVERIFY2(id.toInt() > 0, qPrintable(r.err));
        // A card number may belong to one active card at a time. The refusal comes before a second
        // customer is made, and the same number is accepted further down once the card has been
        // returned.
        QCOMPARE(duvoctl(home, db, {"customer", "add", "BASKA", "--kartno", "D-77"}).err,
                 QString("D-77 : Bu Kart Nosu Aktif Olarak Kullanılmaktadır; Önce Kart İade Yapınız...\n"));
        r = duvoctl(home, db, {"customer", "pay", id, "75.50", "--kind", "KK"});
        QCOMPARE(r.status, 0);
        r = duvoctl(home, db, {"customer", "show", id});
        // The 75.50 paid in appears as the remaining credit and as a statement row with 0 on the
        // debit side. The limit of 200 is not added to that figure.
        QVERIFY2(r.out.contains("\nUNVAN\tDENIZ\n") && r.out.contains("\nTUR\tAYLIK\n") &&
                     r.out.contains("\nKalan Kredi\t75.5\n") && r.out.contains("\t0\t75.5\tKK\t"),
                 qPrintable(r.out));
        QVERIFY2(duvoctl(home, db, {"customer", "cashdesk"}).out.contains("\nKK\t75.5"), qPrintable(r.out));
        // The return asks for confirmation, and --no answers it. The status is 1 and the card must
        // stay as it was, because the next command returns it with --yes.
        QCOMPARE(duvoctl(home, db, {"--no", "customer", "return", id}).status, 1);
        QCOMPARE(duvoctl(home, db, {"--yes", "customer", "return", id}).status, 0);
        r = duvoctl(home, db, {"customer", "show", id});
        // The return settles the card with a row of the opposite sign and the same kind of
        // payment: 75.5 - 75.5 = 0. The earlier payment row is balanced, not removed.
        QVERIFY2(r.out.contains("\nIPTAL\t1\n") && r.out.contains("\nKalan Kredi\t0\n") &&
                     r.out.contains("\t0\t-75.5\tKK\t"),
                 qPrintable(r.out));
        // Its number is free again.
        QCOMPARE(duvoctl(home, db, {"customer", "add", "BASKA", "--kartno", "D-77"}).status, 0);

        // Cards added at once by the card rules and by the invoice data get keys of their own.
        const QStringList waiter{"--dept", "01", "--waiter", "01"};
        const QString check =
            duvoctl(home, db + waiter, {"check", "open", "--table", "5", "--covers", "2"}).out.trimmed();
        QList<QProcess*> running;
        // Even numbers go through customer add and odd ones through the invoice data with
        // --update-card. Both paths insert into the same customer table, so they have to share one
        // way of drawing a key; running them side by side brings out a key drawn twice.
        for (int i = 0; i < 4; ++i) {
            auto* p = new QProcess(this);
            const QString code = QString("EŞZAMAN%1").arg(i);
            const QStringList command = i % 2 == 0
                                            ? QStringList{"customer", "add", code, "--kartno", code}
                                            : QStringList{"check", "invoice-data", check, "--kodu",
                                                          code,    "--unvan",      code,  "--update-card"};
            p->start(DUVOCTL_PATH, QStringList{"--home", home} + db + waiter + command);
            running << p;
        }
        for (QProcess* p : running) {
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        qDeleteAll(running);
        // COUNT(*) shows that none of the four cards was lost, and COUNT(DISTINCT) that no two
        // share a number. A key given out twice would make the second figure smaller than 4.
        QCOMPARE(duvoctl(home, db,
                         {"sql",
                          "SELECT COUNT(*) AS N, COUNT(DISTINCT MUSTERIID) AS D FROM MUSTERI WHERE KODU LIKE "
                          "'EŞZAMAN%'"})
                     .out,
                 QString("N\tD\n4\t4\n"));

        // That check split in three on this terminal's printer: three slips whose shares add up.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "1"}).status, 0);
        // The printer is a listener inside this test process. It can take a slip only while the
        // event loop runs, so the wait for the split command has to be one that processes events.
        PrinterPort printer;
        QCOMPARE(duvoctl(home, db,
                         {"param", "set", "--station", "Yazici Ayarlari", "Adisyon Yazicisi", printer.uri()})
                     .status,
                 0);
        QProcess split;
        split.start(DUVOCTL_PATH,
                    QStringList{"--home", home} + db + waiter + QStringList{"check", "split", check, "3"});
        QTRY_VERIFY_WITH_TIMEOUT(split.state() == QProcess::NotRunning, 30000);
        QCOMPARE(split.exitCode(), 0);
        QTRY_COMPARE(printer.jobs, 3);
        const QStringList slips =
            QString::fromUtf8(split.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The header and three slips. Their second fields are added up from index 1 on, which
        // leaves the header out.
        QCOMPARE(slips.size(), 4);
        double food = 0;
        for (const QString& slip : slips.mid(1))
            food += slip.section('\t', 1, 1).toDouble();
        // Both sums are compared as text with two decimals, because doubles added up may differ
        // far behind the point. The cents themselves must agree: three shares of 380 rounded to
        // 126.67 would make 380.01 and fail here.
        QCOMPARE(QString::number(food, 'f', 2),
                 QString::number(
                     duvoctl(home, db, {"sql", "SELECT YTOPLAM FROM ADISYON WHERE FISCOUNTER=" + check})
                         .out.section('\n', 1, 1)
                         .toDouble(),
                     'f', 2));
        // The printer gone: each slip says so, the next one is still tried, and the command fails.
        printer.close();
        // The message counts two failed slices for a split in two. Had the command stopped at the
        // first one, the second would never have been counted.
        Run down = duvoctl(home, db + waiter, {"check", "split", check, "2"});
        QCOMPARE(down.status, 1);
        QVERIFY2(down.err.contains("2 dilim yazdırılamadı."), qPrintable(down.err));
    }

    // The X report through duvoctl: the password decides the mode, a wrong one gets nothing; the house's
    // report after its own password.
    void xReport() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--dept", "01", "--waiter", "01"};
        const QString check =
            duvoctl(home, db + waiter, {"check", "open", "--table", "5", "--covers", "2"}).out.trimmed();
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"}).status, 0);
        Run r = duvoctl(home, db + waiter, {"report", "x", "--password-stdin"}, "\n");
        QCOMPARE(r.status, 0);
        // The heading for unpaid and complimentary items is looked for because it appears in the
        // full report and not in the receipted-only one. Its absence further down is how the slot
        // recognises the other mode.
        QVERIFY2(r.out.startsWith(" ***** MORVANE POS SISTEM *****\n") && r.out.contains("\nRESTORAN\n") &&
                     r.out.contains("PERSONEL  ODENMEZ IKRAM TOPLAMI"),
                 qPrintable(r.out));
        // The password 123 is refused here because no setting holds it yet. The same input
        // succeeds below once it is stored, so the difference comes from the setting alone.
        r = duvoctl(home, db + waiter, {"report", "x", "--password-stdin"}, "123\n");
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Yetkiniz Yok"), qPrintable(r.err));
        // A receipted-only password as an older installation kept it: it opens that mode and is hashed.
        QCOMPARE(duvoctl(home, db, {"param", "set", "DUVO", "X Raporu Sadece Fişliler", "123"}).status, 0);
        r = duvoctl(home, db + waiter, {"report", "x", "--password-stdin"}, "123\n");
        QCOMPARE(r.status, 0);
        QVERIFY(!r.out.contains("PERSONEL  ODENMEZ IKRAM TOPLAMI"));
        // Using the password once has replaced the plain text in CONFIG. Reading the section
        // directly from the table shows what is stored, independent of how param get would print
        // it.
        QVERIFY(!duvoctl(home, db, {"sql", "SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='DUVO'"})
                     .out.contains("123"));
        // No department or waiter is given, since --all reports on the whole house.
        r = duvoctl(home, db, {"report", "x", "--all", "--password-stdin"}, "\n");
        QVERIFY2(r.status == 0 && r.out.contains("\nGenel X Raporu\n") && r.out.contains("CARI ODEMELER"),
                 qPrintable(r.err));
    }

    // The end of day from the command line: stopped by an open check before anything is written or sent;
    // then archived, saved and mailed to a peer on loopback with the report attached. The SMTP password an
    // older installation kept in the shared settings moves into the installation's private file.
    void zReport() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // The Z's mail goes to a server that offers no STARTTLS: it gets no password and the Z stays.
        FakeSmtpServer refusing(FakeSmtpServer::Mode::PlainOnly, DUVO_SMTP_FIXTURES "/loopback-test-cert.pem",
                                DUVO_SMTP_FIXTURES "/loopback-test-key.pem");
        // Two servers are set up from the start, but the settings below name the port of the first
        // one. The slot switches to this one by changing the port, once the end of day has been
        // taken.
        FakeSmtpServer smtp(FakeSmtpServer::Mode::StartTls, DUVO_SMTP_FIXTURES "/loopback-test-cert.pem",
                            DUVO_SMTP_FIXTURES "/loopback-test-key.pem");
        // The settings as an installation would hold them, with the SMTP password still in plain
        // text. The certificate file lets the program accept the fixture's certificate on the
        // loopback address.
        const QList<std::pair<QString, QString>> mail{
            {"Mail Gonder", "1"},
            {"Smtp Server Adres", "127.0.0.1"},
            {"Smtp Server Port", QString::number(refusing.serverPort())},
            {"Smtp Server User", "kasa"},
            {"Smtp Server Password", "eski-sifre"},
            {"Smtp Sertifika Dosyasi", DUVO_SMTP_FIXTURES "/loopback-test-cert.pem"},
            {"Smtp Server Mail Adres", "kasa@otel.test"},
            {"Mail Gonderilecek Adres", "muhasebe@otel.test"}};
        for (const auto& [key, value] : mail)
            QCOMPARE(duvoctl(home, db, {"param", "set", "X Raporu", key, value}).status, 0);
        const QStringList waiter{"--dept", "01", "--waiter", "01"};
        // The check is left unpaid on purpose, so the first end of day has to stop on it.
        const QString check =
            duvoctl(home, db + waiter, {"check", "open", "--table", "5", "--covers", "2"}).out.trimmed();
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"}).status, 0);
        const QStringList z{"report", "z", "--password-stdin"};
        Run r = duvoctl(home, db + waiter + QStringList{"--yes"}, z, "\n\n");
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("01 Departmanında 5 nolu masa adisyonu kapanmamış. Z raporu alınamaz.."),
                 qPrintable(r.err));
        // The refusal has to come before any effect: the mail server saw no connection and no
        // report file was written. A missing ZRAP folder counts as good as an empty one.
        QCOMPARE(refusing.connections, 0);
        QVERIFY(!QDir(home + "/ZRAP").exists() || QDir(home + "/ZRAP").entryList(QDir::Files).isEmpty());

        // The check is printed before it is paid, because payment is otherwise stopped with a
        // question, as paymentCommands shows.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "print", check}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter + QStringList{"--yes"}, {"check", "pay", check, "--whole", "cash"})
                     .status,
                 0);
        // The status is 0 although the mail fails. The end of day is complete once the day is
        // archived and saved, and the failure of the mail is merely told on standard error.
        r = duvoctl(home, db + waiter + QStringList{"--yes"}, z, "\n\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains("8/8 Gün kapatılıyor"), qPrintable(r.err));
        // The result comes as NAME and VALUE lines. The map gives the counts and, under file, the
        // path of the saved report that the later mail commands send; a mail entry would mean that
        // it had been sent.
        QMap<QString, QString> said;
        for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
            said[line.section('\t', 0, 0)] = line.section('\t', 1);
        QCOMPARE(said["checks"], QString("1"));
        QCOMPARE(said["lines"], QString("1"));
        QVERIFY(!said.contains("mail"));
        QVERIFY2(r.err.contains("STARTTLS"), qPrintable(r.err));
        QCOMPARE(refusing.connections, 1);
        // The server was reached once but never saw AUTH. Without encryption the program has to
        // give up before it logs in, so that the password does not cross the line in the clear.
        QCOMPARE(refusing.indexOf("AUTH"), -1);
        QVERIFY(refusing.password.isEmpty());
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM FISARSIV"}).out, QString("N\n1\n"));
        QVERIFY(!duvoctl(home, db, {"sql", "SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='X Raporu'"})
                     .out.contains("eski-sifre"));
        // The password has left the shared settings and now lies in a file of the installation
        // that its owner can read and neither the group nor others can.
        const QFile::Permissions kept = QFile::permissions(home + "/Private/SmtpPassword");
        QVERIFY(kept & QFile::ReadOwner);
        QVERIFY(!(kept & (QFile::ReadGroup | QFile::ReadOther)));

        // The saved report sent again to a server that speaks STARTTLS: the day it was taken on in the
        // subject, the report attached, the password only inside TLS.
        QCOMPARE(duvoctl(home, db,
                         {"param", "set", "X Raporu", "Smtp Server Port", QString::number(smtp.serverPort())})
                     .status,
                 0);
        // The report is sent from its saved file, so a failed mail can be repeated without taking
        // the end of day again.
        r = duvoctl(home, db, {"mail", "send", said["file"]});
        QVERIFY2(r.status == 0 && r.out == "mail\tGönderildi...\n", qPrintable(r.err));
        QFile saved(said["file"]);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // MIME breaks base64 text into lines of 76 characters, which hold 57 bytes of the file.
        // Comparing the first 76 characters avoids the line breaks that the full text would have
        // in the message.
        QVERIFY(smtp.data.contains(saved.readAll().toBase64().left(76)));
        // The subject is an encoded word in ISO-8859-9, where the byte FC is the letter ü. The
        // escape ends before the n because n is not a hexadecimal digit.
        QVERIFY(smtp.data.contains("Subject: =?iso-8859-9?B?" +
                                   QByteArray("13.12.2026 G\xFCnsonu Raporu").toBase64()));
        QCOMPARE(smtp.password, QByteArray("eski-sifre"));
        // The position of AUTH in the command list is used to see the state of the connection at
        // that moment: the login came after the change to TLS.
        QVERIFY(smtp.commands[smtp.indexOf("AUTH")].encrypted);

        // A new password from standard input.
        QCOMPARE(duvoctl(home, db, {"mail", "password", "--password-stdin"}, "yeni-sifre\n").status, 0);
        r = duvoctl(home, db, {"mail", "send", said["file"]});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Two connections are the two mail send commands. Setting a password does not contact the
        // server by itself, and the second sending already uses the new one.
        QCOMPARE(smtp.connections, 2);
        QCOMPARE(smtp.password, QByteArray("yeni-sifre"));
    }

    // The demo's discount table on a guest's check at the bar: the agency's rule stacked with the cumulative
    // one; a reason too short refused; a member found only when one matches.
    void discounts() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--dept", "02", "--waiter", "03"}; // the bar, where the rules apply
        const QString check =
            duvoctl(home, db + waiter, {"check", "open", "--table", "B2", "--covers", "2"}).out.trimmed();
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", check, "A01", "1"}).status, 0);
        // The guest is put on the check by writing the folio number into it. The discount rules
        // then see a guest with an agency without going through the hotel screen.
        QCOMPARE(duvoctl(home, db, {"sql", "UPDATE ADISYON SET MKNO=1001 WHERE FISCOUNTER=" + check}).status,
                 0);
        Run r = duvoctl(home, db + waiter, {"discount", "apply", check});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Stacked rates are applied one after the other, not added: 10 % and then 5 % of the rest,
        // for example, give 1 - 0.9 × 0.95 = 0.145 and not 0.15. For one A01 at 380 this leaves
        // 380 × 0.855 = 324.90, the subtotal expected below.
        QVERIFY2(r.out.startsWith("A01\t01\t2#1#\t0.145\n"), qPrintable(r.out));
        QVERIFY(r.out.contains("\nSTOPLAM\t324.90\n"));
        // The reason has five characters and is too short. The query after it reads the chosen
        // discount back as 0, so the refusal stored nothing; COALESCE makes NULL count the same as
        // 0.
        r = duvoctl(home, db + waiter, {"discount", "choose", check, "3", "--reason", "KISA5"});
        QCOMPARE(r.status, 1);
        QCOMPARE(duvoctl(home, db,
                         {"sql", "SELECT COALESCE(SECINDID,0) AS S FROM ADISYON WHERE FISCOUNTER=" + check})
                     .out,
                 QString("S\n0\n"));
        // The single letter fits both members of the demo, so the command lists them in two lines
        // and ends with 1 instead of choosing one. The card number below fits one member, and then
        // the rate and the name go onto the check.
        r = duvoctl(home, db + waiter, {"discount", "member", check, "--name", "y"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out.count('\n'), 2); // both members listed, nothing changed
        r = duvoctl(home, db + waiter, {"discount", "member", check, "--card", "90001002"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(
            duvoctl(home, db, {"sql", "SELECT INDORAN,MUSTERIADI FROM ADISYON WHERE FISCOUNTER=" + check})
                .out,
            QString("INDORAN\tMUSTERIADI\n10\tDENİZ YILDIZ\n"));
    }

    // The demo's hotel: stays, cards and staff; what the screens show, never the card numbers.
    void roomCommands() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--dept", "01", "--waiter", "01", "--now", "13.12.2026 12:00:00"};
        // The key's own text gives the choices, and 0 is the hotel. It has to be set first,
        // because the room and folio commands of this slot depend on that mode.
        QCOMPARE(duvoctl(home, db, {"param", "set", "Entegrasyon", "Otel/Restoran/Uye (0/1/2)", "0"}).status,
                 0);
        Run r = duvoctl(home, db, {"room", "check", "--keycard", "7102"});
        QVERIFY2(r.out.startsWith("ODANO\t101\nPAX\t2+0+0\nKISINO\t2\nMADI1\tAYŞE KAYA\n"),
                 qPrintable(r.out));
        // The output is also searched for the card number that was typed in, since it would
        // otherwise end up in the logs of a script.
        QVERIFY(r.out.endsWith("\nTUR\tSATIS\n") && !r.out.contains("7102")); // what the screen shows
        // Room 107 and room 104 fail for different reasons: the first is answered as a wrong room
        // number, the second has a stay whose kind does not allow a check.
        QCOMPARE(duvoctl(home, db, {"room", "check", "--room", "107"}).err,
                 QString("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz\n"));
        QCOMPARE(duvoctl(home, db, {"room", "check", "--room", "104"}).err,
                 QString("Adisyon Kesebilmek İçin Konaklama Şekli SOLD veya COMP olmalıdır\n"));
        r = duvoctl(home, db, {"room", "find", "kaya"});
        QCOMPARE(r.out.count("\tWEB TURİZM\n"), 3); // each person of the stay
        // The dates of the stay are matched by their form alone, while name, person number, room,
        // status and board are compared exactly.
        QVERIFY2(QRegularExpression(
                     "\nALİ KAYA\t2\t101\t\\d\\d\\.\\d\\d\\.\\d{4}\t\\d\\d\\.\\d\\d\\.\\d{4}\tSOLD\tHB\t")
                     .match(r.out)
                     .hasMatch(),
                 qPrintable(r.out));
        QCOMPARE(duvoctl(home, db, {"room", "find", "--staff", "kemal"}).out,
                 QString("AD\tKODU\tKONAKLAMA\nKEMAL YURT\tP003\tMUDUR\n"));

        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "3"}).out, QString("1\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "1", "A01", "2"}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter, {"check", "print", "1"}).status, 0);
        // The status 2 shows that the voucher is turned away as an option of the wrong screen,
        // before the check is touched. The check can then still be paid below.
        r = duvoctl(home, db + waiter, {"check", "pay", "1", "--keycard", "7102", "--voucher", "60"});
        QCOMPARE(r.status, 2); // the hotel screen has no vouchers
        QCOMPARE(duvoctl(home, db + waiter, {"check", "pay", "1", "--room", "105"}).err,
                 QString("Kilitlenmiş Folyoya İşlem Girilemez\n"));
        r = duvoctl(home, db + waiter + QStringList{"--no"},
                    {"check", "pay", "1", "--keycard", "7102", "--cash", "60"});
        QCOMPARE(r.status, 0);
        // The check is 760, of which 60 is paid in cash, so 700 is left for the folio. The table
        // turns to Z3 and state 3, as after any full payment in this program's tests.
        QVERIFY2(r.out.contains("60\t0\t0\t0\t0\t0\t700\tZ3\t3\n"), qPrintable(r.out));
        // Both parts become folio rows: 700 on folio 1001 of the guest and the cash of 60 on folio
        // 9999. That is why folio show 1001 below has a balance of 700 and not 760.
        QVERIFY2(r.out.endsWith("FOLYONO\tGELIRGRUBU\tBORC\tIADE\tKISINO\tENO\n1001\t01\t700\t\t2\t\n"
                                "9999\t01\t60\t\t2\t\n"),
                 qPrintable(r.out));
        QCOMPARE(duvoctl(home, db, {"folio", "show", "1001"}).out,
                 QString("GELIRGRUBU\tBORC\tIADE\tKISINO\tADISYON\tENO\n01\t700\t\t2\t1\t\nBAKIYE\t700\n"));

        // "&Hesabı Seç" by room with the person chosen.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "4"}).out, QString("2\n"));
        // Room 101 has three persons, so person 3 can be chosen and gives CAN KAYA. Person 7 does
        // not exist, and the next command gets 2 for it.
        r = duvoctl(home, db + waiter + QStringList{"--no"},
                    {"room", "select", "2", "--room", "101", "--person", "3"});
        QVERIFY2(r.out.contains("FKISINO\t3\n") && r.out.contains("MODAADI\tCAN KAYA\n"), qPrintable(r.out));
        QCOMPARE(duvoctl(home, db, {"room", "select", "2", "--room", "101", "--person", "7"}).status, 2);

        // "Tanımla": a card of another room is not given out; two cards, no more.
        QCOMPARE(duvoctl(home, db, {"room", "define", "--room", "104", "--keycard", "7101"}).err,
                 QString("Bu kart 101 nolu odaya tanımlı.\n"));
        // The refused card 7101 used up no place: room 104 takes two further cards, and just the
        // third is turned away.
        QCOMPARE(duvoctl(home, db, {"room", "define", "--room", "104", "--keycard", "5555"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"room", "define", "--room", "104", "--keycard", "6666"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"room", "define", "--room", "104", "--keycard", "7777"}).err,
                 QString("Bu odaya ait kartlar zaten tanımlı.\n"));

        // The reader on a serial line: a bad frame on stderr, the card of the next one, then done.
        testsupport::SerialPair line;
        // The serial part needs a pair of pseudo-terminals from socat. Without them the slot is
        // reported as skipped, although the checks above have run by then.
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        QCOMPARE(duvoctl(home, db, {"param", "set", "Haefele Okuyucu", "Port", line.device()}).status, 0);
        QProcess reader;
        // The process is started directly because the test has to send frames while it listens.
        // With --once it ends by itself after the first card that it can read.
        reader.start(DUVOCTL_PATH,
                     QStringList{"--home", home} + db + QStringList{"room", "reader", "--once"});
        QByteArray said;
        // The condition is evaluated again and again, and each time adds the new output to said.
        // Frames are sent after HAZIR appears, since bytes sent before the port is open could be
        // lost.
        QTRY_VERIFY2_WITH_TIMEOUT((said += reader.readAllStandardOutput()).startsWith("HAZIR\n"),
                                  qPrintable(said + reader.readAllStandardError()), 20000);
        QByteArray bad = testsupport::roomCardFrame("0000007101");
        // One flipped bit in a single byte makes the frame invalid while its length stays the
        // same. The reader must report it and go on listening instead of printing a wrong card.
        bad[23] = char(bad[23] ^ 1);
        QVERIFY(line.send(bad));
        // The pause keeps the two frames apart, so the good one does not arrive in the same read
        // as the damaged one.
        QTest::qWait(200);
        QVERIFY(line.send(testsupport::roomCardFrame("0000007101")));
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        // The ten digits of the frame are printed without their leading zeros, as 7101, the form
        // in which the other room commands take a card. One card line proves that the damaged
        // frame gave none.
        QCOMPARE(said + reader.readAllStandardOutput(), QByteArray("HAZIR\n7101\n"));
        const QString err = QString::fromUtf8(reader.readAllStandardError());
        // The message quotes what was received, but the card number must not be readable in it.
        QVERIFY2(err.startsWith("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: ") &&
                     !err.contains("7101"),
                 qPrintable(err));
    }

    // The caller-ID modem through duvoctl: refused without a port; with one, the modem command sent on
    // opening, the first call printed as LINE<TAB>NUMBER, then done.
    void callerIdListen() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        QCOMPARE(duvoctl(home, db, {"init"}).status, 0);
        // Without a port the command ends at once with a message, even though it was asked to
        // listen. Init is enough for this slot, since no demo data is needed to read a modem.
        const Run none = duvoctl(home, db, {"callerid", "listen", "--once"});
        QCOMPARE(none.status, 1);
        QVERIFY2(none.err.contains("Caller ID seri portu tanımlı değil"), qPrintable(none.err));
        testsupport::SerialPair line;
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        QCOMPARE(
            duvoctl(home, db, {"param", "set", "--station", "CallerID", "Caller ID Seri Port", line.device()})
                .status,
            0);
        // The modem does not say which line it serves, so the number of the line comes from the
        // station's settings. It is the 2 in front of the expected call.
        QCOMPARE(duvoctl(home, db, {"param", "set", "--station", "CallerID", "Caller ID Hat No", "2"}).status,
                 0);
        QProcess listener;
        listener.start(DUVOCTL_PATH,
                       QStringList{"--home", home} + db + QStringList{"callerid", "listen", "--once"});
        QByteArray command;
        // The pieces received are collected until the whole command has arrived. Waiting for it
        // also makes sure that the port is open before the test rings.
        QTRY_VERIFY2_WITH_TIMEOUT((command += line.receive(100)) == "AT+VCID=1\r",
                                  qPrintable(command + listener.readAllStandardError()), 20000);
        // The number is cut in two by a pause, as a slow serial line may deliver it. The listener
        // has to keep 0532 until the line end arrives with 1112233 and print 05321112233 once.
        QVERIFY(line.send("RING\r\nNMBR = 0532"));
        QTest::qWait(100);
        QVERIFY(line.send("1112233\r\n"));
        QVERIFY(listener.waitForFinished(20000));
        QCOMPARE(listener.exitCode(), 0);
        QCOMPARE(listener.readAllStandardOutput(), QByteArray("2\t05321112233\n"));
    }

    // Takes one check from opening through discount, printing, invoice and closing, and then uses
    // a second one on the same table for barcodes. The demo's printers are files, so the printed
    // bytes can be read back.
    void checkCommands() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--waiter", "01", "--now", "13.12.2026 12:00:00"};
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "5", "--covers", "2"}).out,
                 QString("1\n"));
        // Opening a table that already has a check gives that check again, so the same number 1 is
        // printed and no second check is made.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "5"}).out, QString("1\n"));
        // The command prints the price of one piece and not the amount: 380 for two pieces here,
        // and 380 again for the single one after it.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "1", "A01", "2"}).out, QString("380\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "1", "A01"}).out, QString("380\n"));
        Run r = duvoctl(home, db + waiter, {"check", "add", "1", "YOK"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz.\n"));
        QCOMPARE(duvoctl(home, db, {"check", "set", "1", "INDORAN", "10"}).status, 0);
        // The check's own number cannot be changed like its other fields, so naming it is a usage
        // error with 2.
        QCOMPARE(duvoctl(home, db, {"check", "set", "1", "FISCOUNTER", "9"}).status, 2);
        QCOMPARE(duvoctl(home, db, {"check", "merge", "1"}).status, 0);
        r = duvoctl(home, db, {"check", "show", "1"});
        QCOMPARE(r.status, 0);
        // Three A01 at 380 make 1140, the 10 % discount set above is 114, and 1140 - 114 = 1026 is
        // left.
        QVERIFY(r.out.contains("\nSTOPLAM\t1140\n"));
        QVERIFY(r.out.contains("\nINDTOPLAM\t114\n"));
        QVERIFY(r.out.contains("\nTOPLAM\t1026\n"));
        QVERIFY(r.out.contains("\nYTOPLAM\t1026\n"));
        QVERIFY(r.out.contains("\nMASANO\t5\n"));
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // The output has NAME and VALUE lines first and then the table of check lines. The
        // position of the table's header is needed to count the rows after it; indexOf() gives -1
        // if it is missing, which the next line catches.
        const int header = int(lines.indexOf(QRegularExpression("^COUNTER\tURUNKODU.*")));
        QVERIFY(header > 0);
        QCOMPARE(lines.size() - header - 1, 1); // merged into one line
        QVERIFY(lines.last().contains("\tA01\tADANA KEBAP\t\t3\t380\t1140\t"));
        // "&Adisyon" into the demo's check printer file: a new number each time, the table printed.
        r = duvoctl(home, db + waiter, {"check", "print", "1"});
        // The receipt number and the print count go up together with each print, while the table's
        // state stays at 2, printed.
        QCOMPARE(r.out, QString("FISNO\tYAZCOUNT\tSTATU\n1\t1\t2\n"));
        r = duvoctl(home, db + waiter, {"check", "print", "1", "--language", "0"});
        QCOMPARE(r.out, QString("FISNO\tYAZCOUNT\tSTATU\n2\t2\t2\n"));
        r = duvoctl(home, db + waiter, {"check", "print", "1", "--language", "1"}); // the English check
        QCOMPARE(r.out, QString("FISNO\tYAZCOUNT\tSTATU\n3\t3\t2\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "print", "1", "--part", "roll"}).status, 0);
        QFile slips(home + "/Yazicilar/adisyon.prn");
        QVERIFY(slips.open(QIODevice::ReadOnly));
        const QByteArray checkBytes = slips.readAll();
        // The printer file is added to, not replaced, so three prints leave the product name three
        // times. The English closing line is there once, from the print with language 1; the roll
        // goes to a file of its own and does not count here.
        QCOMPARE(checkBytes.count("ADANA KEBAP"), 3);
        QCOMPARE(checkBytes.count("Thank you for choosing us"), 1);
        QFile roll(home + "/Yazicilar/rulo.prn");
        QVERIFY(roll.open(QIODevice::ReadOnly));
        QCOMPARE(roll.readAll().count("ADANA KEBAP"), 1);
        QCOMPARE(duvoctl(home, db, {"check", "print", "1", "--part", "all"}).status, 2);
        QCOMPARE(duvoctl(home, db,
                         {"param", "set", "Adisyon", "Açık Adisyonları Toplu Halde Yazacak Yazıcı",
                          home + "/toplu.prn"})
                     .status,
                 0);
        // One check is open at this point, and the number printed is the number of checks sent to
        // the collective printer.
        QCOMPARE(duvoctl(home, db + waiter, {"--dept", "01", "check", "print-all"}).out, QString("1\n"));
        QVERIFY(QFileInfo(home + "/toplu.prn").size() > 0);
        // "&Fatura" into the demo's invoice printer file, once the paper is in.
        QCOMPARE(duvoctl(home, db + waiter, {"--no", "check", "invoice", "1"}).status, 1);
        // The question about the paper was answered with no, so not even an empty printer file may
        // exist. The next command answers yes and creates it.
        QVERIFY(!QFileInfo::exists(home + "/Yazicilar/fatura.prn"));
        r = duvoctl(home, db + waiter, {"--yes", "check", "invoice", "1"});
        QCOMPARE(r.out, QString("TOPLAM\tFYAZIYLA\n1026\tYALNIZ:BinYirmiAltıTL-KR tur. \n"));
        QFile invoice(home + "/Yazicilar/fatura.prn");
        QVERIFY(invoice.open(QIODevice::ReadOnly));
        const QByteArray invoiceBytes = invoice.readAll();
        QVERIFY(invoiceBytes.contains("FATURA") && invoiceBytes.contains("ADANA KEBAP"));
        QCOMPARE(duvoctl(home, db, {"check", "close", "1"}).status, 0);
        // Closing has moved check 1 to table Z5, so table 5 is free and opening it gives the new
        // number 2 instead of the old check.
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "5"}).out, QString("2\n"));
        r = duvoctl(home, db, {"sql", "SELECT MASANO FROM ADISYON ORDER BY FISCOUNTER"});
        QCOMPARE(r.out, QString("MASANO\nZ5\n5\n"));
        // A weighing scale's barcode: product 2912345, 1.5007 kg.
        duvoctl(home, db, {"sql", "UPDATE URUN SET BARKOD='2912345' WHERE KODU='A01'"});
        duvoctl(home, db, {"param", "set", "Barkod", "Barkodlu Terazi Entegrasyonu", "1"});
        // The first seven digits are the product's barcode and the last six the weight with four
        // decimals: 2912345 and 015007 give A01 and 1.5007. The next command leaves out the last
        // digit, and a code of twelve digits is refused.
        r = duvoctl(home, db + waiter, {"check", "add", "2", "--barcode", "2912345015007"});
        QCOMPARE(r.out, QString("A01\t1.5007\t380\n"));
        r = duvoctl(home, db + waiter, {"check", "add", "2", "--barcode", "291234501500"});
        QCOMPARE(r.status, 1);
    }

    // Tables through duvoctl: opened as the form opens them, states, a check moved,
    // two checks merged, lines moved; two terminals moving checks onto one table.
    void tableCommands() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--dept", "01", "--waiter", "01"};
        // Opens a table in department 01 and gives the check's number, or an empty text if the
        // opening failed, which the comparisons at its calls would show.
        auto open = [&](const QString& table) {
            return duvoctl(home, db + waiter, {"check", "open", "--table", table}).out.trimmed();
        };
        QCOMPARE(
            duvoctl(home, db + waiter,
                    {"check", "open", "--table", "3", "--covers", "4", "--number", "A17", "--series", "B"})
                .out,
            QString("1\n"));
        Run r = duvoctl(home, db, {"check", "show", "1"});
        QVERIFY(r.out.contains("\nKISI\t4\n") && r.out.contains("\nADISYONNO\tA17\n") &&
                r.out.contains("\nODERSERINO\tB\n") && r.out.contains("\nGARSONKODU\t01\n"));
        // Table 99 is not defined in the department, and the setting that limits orders to defined
        // tables is in force. typedValuesAreChecked turns that setting off to get past this rule.
        r = duvoctl(home, db + waiter, {"check", "open", "--table", "99"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("99 Nolu Masa Bu Departmandan Tanımsız!"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "1", "A01", "5"}).status, 0);

        // Table 3 has an open check, so it cannot be reserved; table 4 is free and can. The states
        // in the listing below follow from this.
        r = duvoctl(home, db + waiter, {"table", "reserve", "3"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("ödenmemiş"));
        QCOMPARE(duvoctl(home, db + waiter, {"table", "reserve", "4"}).status, 0);
        QCOMPARE(duvoctl(home, db + waiter, {"table", "place", "4", "120", "40"}).status, 0);
        // An undefined table is refused with 1, while a position that is not a number is a bad
        // argument and gives 2.
        QCOMPARE(duvoctl(home, db + waiter, {"table", "place", "99", "120", "40"}).status, 1);
        QCOMPARE(duvoctl(home, db + waiter, {"table", "place", "4", "sol", "40"}).status, 2);
        r = duvoctl(home, db + waiter, {"table", "list"});
        // The fields are table, state and check number. Table 3 is occupied by check 1, table 4 is
        // reserved with state 4 and has no check, and the others are free with state 0.
        QVERIFY2(r.out.startsWith("1\t0\t\n2\t0\t\n3\t1\t1\n4\t4\t\n5\t0\t\n"), qPrintable(r.out + r.err));
        QCOMPARE(
            duvoctl(home, db, {"sql", "SELECT XPOS, YPOS FROM MASALAR WHERE DEPART='01' AND MASANO='4'"}).out,
            QString("XPOS\tYPOS\n120\t40\n"));

        // Moved to the bar; merged with table 7; two of its five moved on to table 8 (opened on --yes).
        QCOMPARE(duvoctl(home, db, {"check", "move", "1", "--to-dept", "02", "--to-table", "B1"}).status, 0);
        QCOMPARE(open("7"), QString("2"));
        // A move needs a free target, and check 1 already stands on B1. Bringing the two together
        // is the task of check join, used just below.
        QCOMPARE(duvoctl(home, db, {"check", "move", "2", "--to-dept", "02", "--to-table", "B1"}).err,
                 QString("Seçtiğiniz Masa Dolu ; Dolu Masaya Transfer Edilemez\n"));
        QCOMPARE(duvoctl(home, db + waiter, {"check", "add", "2", "I01", "1"}).status, 0);
        // The first number is the check that is emptied and the second the one that takes its
        // lines: the iced or other drink line of check 2 ends up in check 1, and check 2 is closed
        // on Z7.
        QCOMPARE(duvoctl(home, db + waiter + QStringList{"--yes"}, {"check", "join", "2", "1"}).status, 0);
        // The transfer needs the number of the single line, which is drawn from a counter, so it
        // is looked up instead of being assumed.
        const QString line =
            duvoctl(home, db, {"sql", "SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=1 AND URUNKODU='A01'"})
                .out.section('\n', 1, 1);
        r = duvoctl(home, db + waiter + QStringList{"--yes"},
                    {"check", "transfer", "1", "--line", line, "--quantity", "2", "--to-dept", "01",
                     "--to-table", "8"});
        // Table 8 had no check. Confirming with --yes opens one, and its number 3 is what the
        // command prints.
        QCOMPARE(r.out, QString("3\n"));
        r = duvoctl(home, db,
                    {"sql", "SELECT FISCOUNTER, MASANO, URUNKODU, ADET FROM ADSSATIR JOIN ADISYON USING "
                            "(FISCOUNTER) ORDER BY FISCOUNTER, URUNKODU"});
        // The five pieces are split into 3 on B1 and 2 on table 8, so none is lost or doubled.
        // Check 2 does not appear because its line has moved to check 1.
        QCOMPARE(r.out, QString("FISCOUNTER\tMASANO\tURUNKODU\tADET\n1\tB1\tA01\t3\n1\tB1\tI01\t1\n"
                                "3\t8\tA01\t2\n"));
        r = duvoctl(home, db, {"sql", "SELECT MASANO FROM ADISYON WHERE FISCOUNTER=2"});
        QCOMPARE(r.out, QString("MASANO\nZ7\n"));

        // Two terminals move their checks onto free table 11 at once: one wins.
        QCOMPARE(open("9"), QString("4"));
        QCOMPARE(open("10"), QString("5"));
        // Both processes are started before either is waited for, so they can compete for the same
        // free table. The numbers 4 + i are the checks opened on tables 9 and 10.
        QProcess movers[2];
        for (int i = 0; i < 2; ++i)
            movers[i].start(DUVOCTL_PATH, QStringList{"--home", home} + db +
                                              QStringList{"check", "move", QString::number(4 + i),
                                                          "--to-dept", "01", "--to-table", "11"});
        int won = 0;
        for (QProcess& p : movers) {
            QVERIFY(p.waitForFinished(60000));
            // Which process wins is open, so the loop accepts either one. The loser must fail with
            // the ordinary message for an occupied table and not with a database error.
            if (p.exitCode() == 0)
                ++won;
            else
                QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                         QString("Seçtiğiniz Masa Dolu ; Dolu Masaya Transfer Edilemez\n"));
        }
        QCOMPARE(won, 1);
        r = duvoctl(home, db, {"sql", "SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' AND MASANO='11'"});
        QCOMPARE(r.out.section('\n', 1, 1), QString("1"));
    }

    // duvoctl killed while its kitchen ticket is on the way (the printer takes no connection):
    // the lines stay unsent and their next ticket carries the reprint mark; a later one does not.
    void ticketOfAKilledSendSaysReprint() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        // A printer whose queue is full: a new connection waits for an answer that never comes.
        const int stalled = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        // The port is left at 0 from the initialisation, so the system chooses a free one at
        // bind(). getsockname() then writes the chosen port into the same structure, where the
        // later lines read it.
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QVERIFY(::bind(stalled, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0);
        socklen_t size = sizeof at;
        QVERIFY(::getsockname(stalled, reinterpret_cast<sockaddr*>(&at), &size) == 0);
        // With a backlog of 0 the queue holds very few connections, and nobody accepts them. The
        // filler connection below takes the place, so that duvoctl's own connection is left
        // waiting.
        QVERIFY(::listen(stalled, 0) == 0);
        QTcpSocket filler;
        filler.connectToHost(QHostAddress::LocalHost, ntohs(at.sin_port));
        QVERIFY(filler.waitForConnected(5000));
        const QString kitchen = "01 Nolu Departman 1.GrupYazicisi";
        // The long timeout keeps the send command waiting for the printer. With a short one it
        // could give up by itself and clear its traces before the test kills it.
        duvoctl(home, db, {"param", "set", "Printer", "Yazici Zaman Asimi (sn)", "60"});
        duvoctl(home, db,
                {"param", "set", "Yazici Ayarlari", kitchen,
                 QString("socket://127.0.0.1:%1").arg(ntohs(at.sin_port))});
        const QStringList waiter{"--waiter", "01"};
        const QString check = duvoctl(home, db + waiter, {"check", "open", "--table", "3"}).out.trimmed();
        duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"});
        QProcess send;
        send.start(DUVOCTL_PATH,
                   QStringList{"--home", home} + db + waiter + QStringList{"check", "send", check});
        QVERIFY(send.waitForStarted());
        const QStringList begun{"sql", "SELECT COUNT(*) AS N FROM SIPBASKI"};
        // The row in SIPBASKI shows that the ticket has been begun and noted in the database. The
        // test waits for it, because killing the process earlier would leave nothing to recognise
        // as a reprint.
        QTRY_COMPARE_WITH_TIMEOUT(duvoctl(home, db, begun).out, QString("N\n1\n"), 30000);
        // kill() ends the process without giving it a chance to clean up, so what remains is just
        // what was already committed.
        send.kill();
        QVERIFY(send.waitForFinished(10000));
        ::close(stalled);
        const QStringList unsent{"sql", "SELECT COUNT(*) AS N FROM ADSSATIR WHERE SIP=0"};
        // The line still has SIP = 0. It is marked as sent after the printer has taken the ticket,
        // so an interrupted command leads to a repeated ticket and not to a lost dish.
        QCOMPARE(duvoctl(home, db, unsent).out, QString("N\n1\n"));

        // A dish ordered since: it goes on a first ticket of its own, the cut-off one again as a reprint.
        duvoctl(home, db + waiter, {"check", "add", check, "A02", "1"});
        PrinterPort printer;
        duvoctl(home, db, {"param", "set", "Yazici Ayarlari", kitchen, printer.uri()});
        QProcess again;
        again.start(DUVOCTL_PATH,
                    QStringList{"--home", home} + db + waiter + QStringList{"check", "send", check});
        QTRY_VERIFY_WITH_TIMEOUT(again.state() == QProcess::NotRunning, 30000);
        QCOMPARE(again.exitCode(), 0);
        // Two jobs are expected and not one, because the line that may already have reached the
        // kitchen must not share a ticket with one that surely has not. The repeat comes first.
        QTRY_COMPARE(printer.jobs, 2);
        QVERIFY(printer.slips[0].startsWith("** TEKRAR **"));
        QVERIFY(printer.slips[0].contains("ADANA KEBAP"));
        QVERIFY(!printer.slips[0].contains("URFA KEBAP"));
        QVERIFY(!printer.slips[1].contains("TEKRAR"));
        QVERIFY(printer.slips[1].contains("URFA KEBAP"));
        QVERIFY(!printer.slips[1].contains("ADANA KEBAP"));
        // Once both tickets are printed, the lines are marked as sent and the note in SIPBASKI is
        // gone. A note left behind would mark a later ticket as a repeat.
        QCOMPARE(duvoctl(home, db, unsent).out, QString("N\n0\n"));
        QCOMPARE(duvoctl(home, db, begun).out, QString("N\n0\n"));
    }

    // Typed numbers and texts are checked where every screen and duvoctl meet them: nothing
    // out of range, not a number or too long is stored, and the message names the field.
    void typedValuesAreChecked() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--waiter", "01"};
        QCOMPARE(duvoctl(home, db + waiter, {"check", "open", "--table", "5"}).out, QString("1\n"));
        duvoctl(home, db + waiter, {"check", "add", "1", "A01", "1"});
        // The cases take the two limits of a percentage, a word that number parsers may accept, a
        // finite number that is far too large, plain text, and a discount of 500 against a total
        // of 380. Each breaks one rule and expects that rule's message.
        const QList<std::pair<QStringList, QString>> refused{
            {{"INDORAN", "150"}, "INDORAN alanı 0 ile 100 arasında olmalıdır."},
            {{"INDORAN", "-5"}, "INDORAN alanı 0 ile 100 arasında olmalıdır."},
            {{"INDORAN", "NaN"}, "INDORAN alanına geçerli bir sayı giriniz: NaN"},
            {{"INDTOPLAM", "1e308"}, "INDTOPLAM alanı için sayı çok büyük."},
            {{"SERVISORAN", "abc"}, "SERVISORAN alanına geçerli bir sayı giriniz: abc"},
            {{"INDTOPLAM", "500"}, "İndirim tutarı adisyon toplamını aşamaz."}};
        for (const auto& [values, message] : refused) {
            const Run r = duvoctl(home, db, QStringList{"check", "set", "1"} + values);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, message + "\n");
        }
        const QStringList stored{"sql", "SELECT INDORAN,SERVISORAN,INDTOPLAM,TOPLAM FROM ADISYON"};
        // After the six refusals the check is as it was opened: no discount, no service charge and
        // one A01 at 380.
        QCOMPARE(duvoctl(home, db, stored).out.section('\n', 1, 1), QString("0\t0\t0\t380"));
        QCOMPARE(duvoctl(home, db, {"check", "set", "1", "INDORAN", "12,5"}).status, 0);
        // A fraction typed with a comma is accepted: 12.5 % of 380 is 47.5, which leaves 332.5.
        QCOMPARE(duvoctl(home, db, stored).out.section('\n', 1, 1), QString("12.5\t0\t47.5\t332.5"));
        // A table number or a user code longer than its column (any table may be opened).
        QCOMPARE(duvoctl(home, db, {"param", "set", "Masa", "Sadece Tanımlı Masaya Siparis Al", "0"}).status,
                 0);
        // With the rule about defined tables switched off, the length of the name is the one thing
        // left to refuse it. The count at the end still finds one check.
        Run r = duvoctl(home, db + waiter, {"check", "open", "--table", QString(10000, '7')});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("MASANO alanı en fazla 16 karakter olabilir.\n"));
        r = duvoctl(home, db, {"user", "add", QString(10000, 'U'), "--password-stdin"}, "gizli\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("KODU alanı en fazla 15 karakter olabilir.\n"));
        QCOMPARE(duvoctl(home, db, {"sql", "SELECT COUNT(*) AS N FROM ADISYON"}).out, QString("N\n1\n"));
    }

    // The demo's printers are files: an order sent from a table comes out in the kitchen's and the bar's.
    void demoOrderReachesItsPrinters() {
        // Product A01 belongs to the kitchen's group and I05 to the bar's, so one order has to be
        // divided into two tickets. Each file is searched for its own product, and the kitchen's
        // also for the absence of the other.
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--waiter", "01"};
        const QString check = duvoctl(home, db + waiter, {"check", "open", "--table", "3"}).out.trimmed();
        duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"});
        duvoctl(home, db + waiter, {"check", "add", check, "I05"});
        const Run r = duvoctl(home, db + waiter, {"--yes", "check", "send", check});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QFile kitchen(home + "/Yazicilar/mutfak.prn"), bar(home + "/Yazicilar/bar.prn");
        QVERIFY(kitchen.open(QIODevice::ReadOnly));
        QVERIFY(bar.open(QIODevice::ReadOnly));
        const QByteArray food = kitchen.readAll(), drinks = bar.readAll();
        QVERIFY(food.contains("ADANA KEBAP"));
        QVERIFY(!food.contains("AYRAN"));
        QVERIFY(drinks.contains("AYRAN"));
        // The command reports each ticket on standard error by group and number of products, which
        // leaves standard output free for results.
        QVERIFY(r.err.contains("1 Nolu Gruba ait 1 Adet Ürün"));
    }

    // The demo's banded check: with "Adisyon Cıktısında FR3 Kullan" on, "check print" sends ADISYON.FR3 as a
    // PDF to the department's check printer (a file there: the next numbered PDF beside it), with the lines'
    // names, quantities and amounts and the total.
    void demoBandedCheck() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--waiter", "01"};
        const QString check = duvoctl(home, db + waiter, {"check", "open", "--table", "3"}).out.trimmed();
        duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"});
        // The setting is changed after the order is placed; it affects the printing alone, so the
        // same check would have gone out as text before.
        QCOMPARE(duvoctl(home, db, {"param", "set", "Yazdir", "Adisyon Cıktısında FR3 Kullan", "1"}).status,
                 0);
        const Run r = duvoctl(home, db + waiter, {"--yes", "check", "print", check});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // A file standing in for the printer gets each page layout as a PDF of its own beside it.
        QFile slip(home + "/Yazicilar/adisyon-001.pdf");
        QVERIFY(slip.open(QIODevice::ReadOnly));
        // The text printer file must not exist, so the banded layout replaces the ordinary check
        // instead of being printed in addition.
        QVERIFY(!QFileInfo::exists(home + "/Yazicilar/adisyon.prn"));
        const QString text = testsupport::pdfText(slip.readAll());
        // The line shows name, code, quantity, price and amount in Turkish notation: 2 × 380,00 =
        // 760,00, the same as the total because the check has one line.
        QVERIFY2(text.contains("ADANA KEBAP A01 2 380,00 760,00") && text.contains("TOPLAM 760,00"),
                 qPrintable(text));
    }

    // "verify" on the demo: silent after checks paid in cash and on account; each thing changed behind the
    // program's back is reported by its rule (and the ones before stay reported).
    void verifyFindsWhatBreaks() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QStringList waiter{"--dept", "01", "--waiter", "01"};
        // Opens a table, orders two A01, prints the check and pays it in the way given, then
        // returns its number. The print comes before the payment because an unprinted check asks a
        // question that --no would answer by stopping.
        auto play = [&](const QString& table, const QStringList& payment) {
            const QString check =
                duvoctl(home, db + waiter, {"check", "open", "--table", table}).out.trimmed();
            duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"});
            duvoctl(home, db + waiter, {"check", "print", check});
            const Run paid = duvoctl(home, db + waiter + QStringList{"--no"},
                                     QStringList{"check", "pay", check} + payment);
            // QVERIFY2 contains a plain return, which does not compile in a lambda that returns a
            // QString. The inner lambda returns nothing and takes it; a failure is recorded there
            // and play() still returns the number.
            [&] { QVERIFY2(paid.status == 0, qPrintable(paid.err)); }();
            return check;
        };
        const QString cash = play("5", {"--whole", "cash"});
        const QString account = play("6", {"--whole", "account", "--card-no", "5001"});
        // A check still open: its stored subtotal is its lines' too. (Two open checks on a table, the rule
        // "masa", are kept out by a unique index of the schema; the rule reads databases older than it.)
        const QString open = duvoctl(home, db + waiter, {"check", "open", "--table", "7"}).out.trimmed();
        duvoctl(home, db + waiter, {"check", "add", open, "A01", "3"});
        Run r = duvoctl(home, db, {"verify"});
        // On data that the program wrote itself, verify prints nothing and gives 0. This has to
        // hold before the first change, otherwise the counting below would start from a wrong
        // number.
        QVERIFY2(r.status == 0 && r.out.isEmpty(), qPrintable(r.out + r.err));

        // Each plant: its statements and the finding it adds.
        const QList<std::pair<QStringList, QString>> plants{
            {{"UPDATE ADSSATIR SET ADET=ADET+1 WHERE FISCOUNTER=" + cash}, "toplam\t" + cash},
            {{"UPDATE ADISYON SET STOPLAM=STOPLAM+1 WHERE FISCOUNTER=" + open}, "toplam\t" + open},
            {{"UPDATE ADISYON SET ONAKIT=ONAKIT+1 WHERE FISCOUNTER=" + account}, "odeme\t" + account},
            {{"DELETE FROM MUSTISL WHERE ACOUNTER=" + account}, "hesap\t" + account},
            {{"INSERT INTO FOLYOISL (FOLYONO,BORC,ADISYON) VALUES ('1',1," + cash + ")"}, "folyo\t" + cash},
            {{"UPDATE SAYACLAR SET SIRANO=1 WHERE TABLENAME='ADISYON'"}, "numara\tADISYON"},
            {{"INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,STOPLAM,TOPLAM,ONAKIT) SELECT "
              "FISCOUNTER,DEPKODU,"
              "MASANO,STOPLAM,TOPLAM,ONAKIT FROM ADISYON WHERE FISCOUNTER=" +
              cash},
             "numara\t" + cash},
            {{"UPDATE ADISYON SET FISNO=(SELECT FISNO FROM ADISYON WHERE FISCOUNTER=" + cash +
              ") WHERE FISCOUNTER=" + account},
             "numara\t01/1"},
            {{"UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=" + open,
              "INSERT INTO SIPBASKI (COUNTER,FISCOUNTER,TERMINAL,BITIS) SELECT COUNTER,FISCOUNTER,'x',0 FROM "
              "ADSSATIR WHERE FISCOUNTER=" +
                  open},
             "siparis\t" + open + "/"},
            {{"INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT) VALUES (888,'C01',1,10)"},
             "satir\t888"},
            {{"INSERT INTO MUSTISL (MUSTERIID,KODU,BORC,ALACAK,OSEKLI,ACOUNTER) VALUES "
              "(1,'1',5,0,'ADISYON',777)"},
             "kayit\t777"}};
        QStringList expected;
        for (const auto& [statements, finding] : plants) {
            for (const QString& plant : statements)
                QVERIFY2(duvoctl(home, db, {"sql", plant}).status == 0, qPrintable(plant));
            expected << finding;
            r = duvoctl(home, db, {"verify"});
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.startsWith("KURAL\tANAHTAR\tACIKLAMA\n"));
            // A finding is searched for from the start of a line up to the end of the text given,
            // so an entry may stop early, as the one for siparis does after the slash, where the
            // number of the check line follows.
            for (const QString& e : expected)
                QVERIFY2(r.out.contains("\n" + e), qPrintable(e + " in\n" + r.out));
            // The header is the extra line. Counting the lines catches a change that sets off a
            // second rule, which the search for the expected findings alone would miss.
            QCOMPARE(int(r.out.count('\n')), int(expected.size()) + 1); // nothing else
        }
        // r still holds the last verify run, after all changes have been made, so its message has
        // to give the number of entries.
        QVERIFY(r.err.contains(QString::number(plants.size()) + " tutarsızlık bulundu."));

        // The stock against a start: the start less what the lines hold (2 + 2 + 1 + 3 of A01).
        QTemporaryFile stock;
        QVERIFY(stock.open());
        const QString now =
            duvoctl(home, db, {"sql", "SELECT KALAN FROM URUN WHERE KODU='A01'"}).out.split('\n')[1];
        // The start is worked out backwards from the stock now: 8 pieces of A01 are on the lines,
        // namely 2 paid in cash, 1 added to them by the first change, 2 on account and 3 on the
        // open check. With that start verify must find nothing to report on stock.
        stock.write(QString("A01\t%1\n").arg(now.toDouble() + 8).toUtf8());
        // The other process reads the file while it is still open here, so the text has to leave
        // this process's buffer first.
        stock.flush();
        r = duvoctl(home, db, {"verify", "--stock", stock.fileName()});
        QVERIFY2(!r.out.contains("stok\t"), qPrintable(r.out));
        // One piece more in stock than the lines explain is enough for a finding under the rule
        // stok.
        QCOMPARE(duvoctl(home, db, {"sql", "UPDATE URUN SET KALAN=KALAN+1 WHERE KODU='A01'"}).status, 0);
        r = duvoctl(home, db, {"verify", "--stock", stock.fileName()});
        QVERIFY2(r.out.contains("\nstok\tA01\t"), qPrintable(r.out));
    }

    // The demo's reports: this computer's user report menu, a report definition run as the menu runs it, a
    // missing one refused, and a design it ships run over its rows.
    void demoReports() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        Run r = duvoctl(home, db, {"report", "menu"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The whole menu is compared, so a change to the demo's entries or their order has to be
        // repeated here. The last column tells a report from a form.
        QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts),
                 (QStringList{"MENU\tBASLIK\tIPUCU\tISLEM", "KTML0\tGenel İşlem Raporu\tDVXRap.RPR\trapor",
                              "KTML1\tCari Borç Alacak Listesi\tDVCariBA.RPR\trapor",
                              "KTML2\tRestoran Rezervasyon Listesi\tRestRezList.RPR\trapor",
                              "KTML3\tRestoran Masalar FORM\tRestoran Masalar\tform"}));
        r = duvoctl(home, db, {"report", "rpr", "DVCariBA.RPR"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("CARİ BORÇ ALACAK LİSTESİ") && r.out.contains("ÖRNEK TURİZM A.Ş."),
                 qPrintable(r.out));
        // A missing definition gives 1 and the file's name in the message, instead of an empty
        // report with status 0.
        r = duvoctl(home, db, {"report", "rpr", "YOK.RPR"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("YOK.RPR Dosyası Bulunamadı"), qPrintable(r.err));
        const QString pdf = home + "/liste.pdf";
        // The design gets its rows from a statement on the command line, and the column names in
        // it have to be those the design uses. TOTAL is worked out in the statement under the name
        // TOPLAM.
        r = duvoctl(
            home, db,
            {"report", "run", "RestRezList.FR3", "--master-sql",
             "SELECT R.SAAT, R.MASA, R.ADISOYADI, R.KISI, R.CCK, R.KISI+R.CCK AS TOPLAM, T.RESTADI FROM "
             "RESTREZERV R LEFT JOIN RESTTANIM T ON T.RESTID=R.RESTID",
             "--pdf", pdf});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString text = testsupport::pdfText(pdf);
        // The row checks that the columns reach their places: 2 persons and 0 children give a
        // total of 2.
        QVERIFY2(text.contains("RESTORAN REZERVASYON LİSTESİ") && text.contains("T03 101 AYŞE KAYA 2 0 2"),
                 qPrintable(text));
    }

    // Every way a ticket can fail leaves its lines unsent, and the command says so in its status:
    // "check send" for a table, "poll --once" for what a handheld terminal wrote.
    void ticketFaultsLeaveLinesUnsent_data() {
        // Each row carries the word that the test function compares to set up its fault. A word
        // that it does not compare would fall into the branch for the templates.
        QTest::addColumn<QString>("fault");
        QTest::newRow("printer refuses") << "refused";
        QTest::newRow("printer in a missing folder") << "folder";
        QTest::newRow("template missing") << "missing";
        QTest::newRow("template damaged") << "damaged";
    }
    // Runs once for each of the four faults, each time with a new demo. The fault is made before
    // the check is opened, and what follows is the same for all: the failing send, then the
    // failing poll.
    void ticketFaultsLeaveLinesUnsent() {
        QFETCH(QString, fault);
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        writeDemo(home, db);
        const QString kitchen = "01 Nolu Departman 1.GrupYazicisi";
        if (fault == "refused") {
            // One second is enough here, because the fault is a refused connection and no answer
            // is awaited.
            duvoctl(home, db, {"param", "set", "Printer", "Yazici Zaman Asimi (sn)", "1"});
            duvoctl(home, db,
                    {"param", "set", "Yazici Ayarlari", kitchen, testsupport::refusingPrinterUri()});
        } else if (fault == "folder") {
            duvoctl(home, db, {"param", "set", "Yazici Ayarlari", kitchen, home + "/yok/mutfak.prn"});
        } else {
            // Name filters of QDir ignore case by default, so tsr also finds Tsr on a file system
            // that tells them apart. The size check makes folder[0] below valid.
            const QStringList folder = QDir(home).entryList({"tsr"}, QDir::Dirs); // found whatever its case
            QCOMPARE(folder.size(), 1);
            QFile ticket(home + "/" + folder[0] + "/SIPARIS.RPF");
            if (fault == "missing") {
                QVERIFY(ticket.remove());
            } else {
                // Truncating leaves the file in place with a single line as its whole content,
                // which is a different fault from a file that is not there.
                QVERIFY(ticket.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ticket.write("{[URUNADI]}\r\n");
            }
        }
        const QStringList waiter{"--waiter", "01"};
        const QString check = duvoctl(home, db + waiter, {"check", "open", "--table", "3"}).out.trimmed();
        duvoctl(home, db + waiter, {"check", "add", check, "A01", "2"});
        Run r = duvoctl(home, db + waiter, {"--yes", "check", "send", check});
        // The check itself is stored; just the ticket failed. The status has to say so, because a
        // script would otherwise take the order as delivered to the kitchen.
        QCOMPARE(r.status, 1);
        QVERIFY(!r.err.isEmpty());
        const QStringList unsent{"sql", "SELECT COUNT(*) AS N FROM ADSSATIR WHERE SIP=0"};
        QCOMPARE(duvoctl(home, db, unsent).out, QString("N\n1\n"));
        // A handheld terminal's line on another table.
        duvoctl(home, db,
                {"sql", "INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) "
                        "VALUES (90,'A01',1,380,0,0,0)"});
        // DIRTY is 1, while twoPollersPrintEachTicketOnce uses 0 for checks still to be printed.
        // What poll has to print for this table is therefore the kitchen ticket of the line
        // written above.
        duvoctl(home, db,
                {"sql", "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,DIRTY,YAZCOUNT) "
                        "VALUES (90,'01','4','SATIS',1,0)"});
        r = duvoctl(home, db, {"poll", "--once"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("yazdırılamadı"));
        // The line from check send and the handheld's line are both still unsent, so a later
        // attempt can print them.
        QCOMPARE(duvoctl(home, db, unsent).out, QString("N\n2\n"));
    }

    // An installation whose Database.Ini is in Windows-1254 finds its database; init never points
    // an installation at a new empty database unless told to.
    void olderInstallation() {
        if (TestDatabase::engine() != fw::Engine::SQLite)
            QSKIP("Database.Ini names an embedded file");
        QTemporaryDir fresh;
        const QString home = fresh.path();
        QCOMPARE(duvoctl(home, {}, {"init"}).status, 0);
        // The file is renamed behind the program's back, so that it can be found solely through
        // the name written into Database.Ini next.
        QVERIFY(QFile::rename(home + "/DB/DUVO.db", home + "/DB/ESKİ.db"));
        QFile ini(home + "/Database.Ini");
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes FD and DD are ı and İ in Windows-1254 and are not valid UTF-8 here. The path
        // also uses a backslash. Reading the setting needs the right encoding for the key as well
        // as for the file name.
        ini.write(
            "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Taban\xfd Dosyas\xfd=DB\\ESK\xdd.db\r\n");
        ini.close();
        // The value is written by one process and read by another, which shows that both found the
        // renamed file.
        QCOMPARE(duvoctl(home, {}, {"param", "set", "Kur", "Deneme", "1"}).status, 0);
        QCOMPARE(duvoctl(home, {}, {"param", "get", "Kur", "Deneme"}).out, QString("1\n"));
        // The database file went missing: init stops and says how to start anew.
        QVERIFY(QFile::rename(home + "/DB/ESKİ.db", home + "/DB/YEDEK.db"));
        Run r = duvoctl(home, {}, {"init"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("DB\\ESKİ.db") && r.err.contains("init --create"), qPrintable(r.err));
        // Neither the file named in Database.Ini nor one under another name has been created. An
        // empty database in the place of a missing one would look like a lost installation.
        QVERIFY(!QFile::exists(home + "/DB/ESKİ.db"));
        QVERIFY(!QFile::exists(home + "/DB/MORVANE.MDB"));
        // An ordinary command fails as well and does not create the file; just init with --create
        // may do that.
        QVERIFY(duvoctl(home, {}, {"param", "get", "Kur", "Deneme"}).status != 0);
        r = duvoctl(home, {}, {"init", "--create"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(QFile::exists(home + "/DB/ESKİ.db"));
    }

    // A server that refuses the login is asked once per command, and the command says so once.
    void refusedLoginTriedOnce() {
        if (TestDatabase::engine() != fw::Engine::PostgreSQL)
            QSKIP("a server login");
        QTemporaryDir fresh;
        testsupport::FakePostgres server;
        const QStringList db{"--database", "duvo",
                             "--server",   QString("127.0.0.1:%1").arg(server.serverPort()),
                             "--login",    "duvo"};
        Run r;
        // The command runs in a second thread, while this one keeps its event loop free for the
        // server object that has to answer the login. r is written by that thread and read after
        // it has finished.
        QThread* thread = QThread::create([&] {
            r = duvoctl(fresh.path(), db, {"param", "get", "Kur", "X"});
        });
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
        delete thread;
        QCOMPARE(r.status, 1);
        // One line end means one message. The server's count of logins below shows separately that
        // the program did not try again in silence.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains("password authentication failed"), qPrintable(r.err));
        QCOMPARE(server.logins, 1);
    }

    // A file that is not one of our databases is left untouched, and the command fails.
    void notADatabaseIsLeftAlone() {
        if (TestDatabase::engine() != fw::Engine::SQLite)
            QSKIP("embedded files");
        QTemporaryDir fresh;
        const QString home = fresh.path();
        QDir(home).mkpath("DB");
        // SQLite opens a file of zero bytes as a valid empty database, so this case is not caught
        // by the engine as the text file is. The program itself has to notice that its tables are
        // missing.
        QFile empty(home + "/DB/BOS.db");
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QFile text(home + "/DB/NOT.db");
        QVERIFY(text.open(QIODevice::WriteOnly));
        const QByteArray words = "bu bir veritabanı değil\n";
        text.write(words);
        text.close();
        for (const char* name : {"BOS.db", "NOT.db"}) {
            const Run r = duvoctl(home, {"--database", name}, {"sql", "SELECT 1 AS X"});
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err.count('\n'), 1);
        }
        // The file still has its original length, so nothing was written over or added to it.
        QCOMPARE(QFileInfo(home + "/DB/NOT.db").size(), qint64(words.size()));
        {
            // The block ends the life of the query and of the connection object before
            // removeDatabase() is called. Qt requires this, because a connection still in use
            // cannot be removed properly.
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "bos");
            file.setDatabaseName(home + "/DB/BOS.db");
            QVERIFY(file.open());
            QSqlQuery q(file);
            QVERIFY(q.exec("SELECT COUNT(*) FROM sqlite_master") && q.next());
            // No table, index or other object is listed in the schema, so the failed command did
            // not begin to set up a database in the empty file.
            QCOMPARE(q.value(0).toInt(), 0); // no table written
        }
        QSqlDatabase::removeDatabase("bos");
    }

    // The database, Database.Ini and the error log are the owner's alone; in a folder shared
    // with a group (set-group-ID) the group may read them.
    void filesArePrivate() {
        if (TestDatabase::engine() != fw::Engine::SQLite)
            QSKIP("embedded files");
        for (const bool shared : {false, true}) {
            QTemporaryDir fresh;
            // A subfolder is used because the folder made by QTemporaryDir is for its owner alone,
            // and the test needs to choose the mode of the installation folder itself.
            const QString home = fresh.path() + "/kurulum";
            QDir().mkpath(home);
            // Mode 02770 gives owner and group full access and sets the set-group-ID bit, the sign
            // by which a shared folder is recognised.
            if (shared)
                QVERIFY(::chmod(QFile::encodeName(home).constData(), 02770) == 0);
            QCOMPARE(duvoctl(home, {}, {"init"}).status, 0);
            // The failing query is there for its side effect: it makes the program write the error
            // log, whose permissions are checked below.
            QVERIFY(duvoctl(home, {}, {"sql", "SELECT NOSUCH FROM CONFIG"}).status != 0);
            const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
            // A shared folder adds reading for the group and nothing more. Writing stays with the
            // owner in both cases.
            const QFile::Permissions expected = shared ? owner | QFile::ReadGroup : owner;
            const QStringList errors = QDir(home).entryList({"errors"}, QDir::Dirs);
            QCOMPARE(errors.size(), 1);
            for (const QString& file :
                 {home + "/Database.Ini", home + "/DB/DUVO.db", home + "/" + errors[0] + "/ErrorLog.Txt"}) {
                QVERIFY2(QFile::exists(file), qPrintable(file));
                // Qt also reports what the current user may do, in separate flags. They are
                // removed so that the comparison is about owner, group and others.
                const QFile::Permissions p =
                    QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
                QCOMPARE(p, expected);
            }
        }
    }

    // Covers how users, groups and passwords are stored, and how a user's rights on a form are
    // found from the user's level or from a row in USERD.
    void usersAndRights() {
        TestDatabase t(false);
        QTemporaryDir fresh;
        const QString home = fresh.path();
        const QStringList db = databaseOptions(t);
        duvoctl(home, db, {"init"});
        QCOMPARE(
            duvoctl(home, db, {"user", "add", "KASA", "--is-group", "--level", "2", "--password-stdin"}, "\n")
                .status,
            0);
        Run r = duvoctl(home, db,
                        {"user", "add", "AYSE", "--name", "Ayşe", "--group", "KASA", "--password-stdin"},
                        "çok gizli\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = duvoctl(home, db, {"user", "list"});
        // AYSE was added without a level and has 1, while the group has the 2 that was given. The
        // last column marks the group, and no password column is listed.
        QCOMPARE(r.out, QString("KODU\tADI\tGRUBU\tYETKISI\tGRUP\nAYSE\tAyşe\tKASA\t1\t0\nKASA\t\t\t2\t1\n"));
        QVERIFY(!r.out.contains("gizli"));
        r = duvoctl(home, db, {"sql", "SELECT SIFRESI FROM [USER] WHERE KODU='AYSE'"});
        QVERIFY(r.out.contains("$argon2id$"));
        // There is no row for this form yet, so the rights come from the level: listing is
        // allowed, updating and selecting are not.
        QCOMPARE(duvoctl(home, db, {"rights", "AYSE", "Kasa Ekranı"}).out,
                 QString("CanList\t1\nCanUpdate\t0\nCanSelect\t0\n"));
        duvoctl(
            home, db,
            {"sql", "INSERT INTO USERD (KODU,FORM,LISTE,YENILE,SEC) VALUES ('KASA','Kasa Ekranı',0,1,-1)"});
        // The row was written for the group and applies to AYSE. It replaces the rights from the
        // level altogether, so listing is now off. A value other than 0 counts as yes, and the -1
        // in SEC comes out as 1.
        QCOMPARE(duvoctl(home, db, {"rights", "AYSE", "Kasa Ekranı"}).out,
                 QString("CanList\t0\nCanUpdate\t1\nCanSelect\t1\n"));
        QCOMPARE(
            duvoctl(home, db, {"password", "set", "Sistem Şifresi", "--password-stdin"}, "1234\n").status, 0);
        r = duvoctl(home, db, {"param", "get", "Sistem", "Sistem Şifresi"});
        QVERIFY(r.out.startsWith("$argon2id$"));
        // The unknown code is reported with 1, and the message names the missing user, although a
        // password was supplied.
        r = duvoctl(home, db, {"user", "passwd", "YOK", "--password-stdin"}, "x\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("Kullanıcı Kodunuz Bulunamadı.\n"));
    }

    // Two print servers poll the same database while handheld terminals write
    // checks: every ticket and every check comes out exactly once.
    void twoPollersPrintEachTicketOnce() {
        TestDatabase t(false);
        const QString home = t.home();
        // The test writes checks through its own connection while the pollers run, so all three
        // have to use the same database. On SQLite this means naming the test's file instead of
        // leaving the choice to Database.Ini.
        const QStringList db = TestDatabase::engine() == fw::Engine::SQLite
                                   ? QStringList{"--database", "TEST.db"}
                                   : databaseOptions(t);
        QCOMPARE(duvoctl(home, db, {"init"}).status, 0);
        QCOMPARE(duvoctl(home, db, {"demo"}).status, 0);
        PrinterPort kitchen, bar, cashier;
        const QList<std::pair<QString, QString>> settings{
            {"01 Nolu Departman 1.GrupYazicisi", kitchen.uri()},
            {"01 Nolu Departman 2.GrupYazicisi", bar.uri()},
            {"01 Nolu Departman Adisyon Yazıcısı", cashier.uri()}};
        for (const auto& [key, uri] : settings)
            QCOMPARE(duvoctl(home, db, {"param", "set", "Yazici Ayarlari", key, uri}).status, 0);
        // The templates are cut down to a mark, the check number and the product codes. Each slip
        // then begins with T or A and a number, which the count at the end reads.
        for (auto [name, body] : {std::pair{"SIPARIS.RPF", "T [FISCOUNTER]\r\n--\r\n{[URUNKODU]}\r\n"},
                                  {"ADISYON.RPF", "A [FISCOUNTER]\r\n--\r\n{[URUNKODU]}\r\n"}}) {
            QFile f(fw::InstallFolder::path(QString("Tsr/") + name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(body);
        }
        QProcess pollers[2];
        for (QProcess& p : pollers) {
            // Both pollers look for work every second on the same tables, so they regularly meet
            // the same unsent lines and have to agree on who prints them.
            p.start(DUVOCTL_PATH, QStringList{"--home", home} + db + QStringList{"poll", "--interval", "1"});
            QVERIFY(p.waitForStarted());
        }
        fw::TFSDM& fsdm = t.restart();
        const int checks = 30;
        for (int i = 0; i < checks; ++i) {
            // A handheld terminal writes a check and its lines at once.
            fw::Transaction tx(fsdm.DB);
            fsdm.DB.exec("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,DIRTY,YAZCOUNT) VALUES "
                         "(?,'01',?,'SATIS',0,0)",
                         {1000 + i, "P" + QString::number(i)});
            // A01 and A02 belong to printer group 1 and I05 to group 2. Each check therefore makes
            // one kitchen ticket with two products, one bar ticket and one check slip.
            for (const char* product : {"A01", "I05", "A02"})
                fsdm.DB.exec("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
                             "(?,?,1,100,0,0,0)",
                             {1000 + i, QString(product)});
            tx.commit();
            // The pause spreads the 30 checks over about three seconds, so that polls fall between
            // the writes. It also runs the event loop in which the three printers take their jobs.
            QTest::qWait(100);
        }
        // Counts the checks not yet printed and the lines not yet sent. A query that gives no row
        // returns -1, which never equals 0, so the wait fails by timeout instead of ending too
        // early.
        auto pending = [&] {
            auto q = fsdm.DB.exec("SELECT (SELECT COUNT(*) FROM ADISYON WHERE DIRTY=0) + "
                                  "(SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0)");
            return q.next() ? q.value(0).toInt() : -1;
        };
        QTRY_COMPARE_WITH_TIMEOUT(pending(), 0, 60000);
        QTest::qWait(1500); // a second print would come now
        QString log;
        for (QProcess& p : pollers) {
            // A poller has no end of its own, so it is asked to stop. It must leave by a normal
            // exit with status 0 and not be ended by the signal.
            p.terminate(); // SIGTERM
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            log += QString::fromUtf8(p.readAllStandardOutput());
        }
        // How many slips each check got, read from the first line of every slip.
        auto printed = [](const QList<QByteArray>& slips, const char* mark) {
            QMap<int, int> times;
            const QRegularExpression first(QString("^%1 (\\d+) ").arg(mark));
            for (const QByteArray& slip : slips) {
                const auto m = first.match(QString::fromLatin1(slip));
                // A slip whose first line does not fit is counted under -1. No check has that
                // number, so it would show up as an extra entry in the sum of the sizes below.
                times[m.hasMatch() ? m.captured(1).toInt() : -1] += 1;
            }
            return times;
        };
        const QMap<int, int> kitchenTickets = printed(kitchen.slips, "T");
        const QMap<int, int> barTickets = printed(bar.slips, "T");
        const QMap<int, int> checkSlips = printed(cashier.slips, "A");
        for (int i = 0; i < checks; ++i) {
            QCOMPARE(kitchenTickets.value(1000 + i), 1);
            QCOMPARE(barTickets.value(1000 + i), 1);
            QCOMPARE(checkSlips.value(1000 + i), 1);
        }
        // Thirty checks on three printers give 90 different entries. Together with the counts of 1
        // above, this shows that no slip was lost, printed twice or made for an unknown check.
        QCOMPARE(kitchenTickets.size() + barTickets.size() + checkSlips.size(), 3 * checks);
        // The pollers' own messages are counted as well, from both outputs together, since either
        // of them may have printed a given slip.
        QCOMPARE(log.count(" Adlı Yazıcıya Gönderildi."), 3 * checks);
        // The first check as the log tells it: A01 and A02 are the two products of group 1, and
        // the address is the kitchen's printer.
        QVERIFY(log.contains("Adisyon 1000 Masa P0: 1 Nolu Gruba ait 2 Adet Ürün " + kitchen.uri()));
    }

    // A named database that does not exist must give an error. SQLite would by itself create an
    // empty file under that name, and the query SELECT 1 would then succeed.
    void noDatabaseIsAClearError() {
        TestDatabase t(false);
        if (TestDatabase::engine() != fw::Engine::SQLite)
            QSKIP("embedded only");
        QTemporaryDir empty;
        const Run r = duvoctl(empty.path(), {"--database", "YOK.db"}, {"sql", "SELECT 1"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains("Veritabanı bulunamadı"));
    }
};

// The main function is made without a graphical application, so the tests need no display. It
// still provides the event loop that processes, sockets and waits depend on.
QTEST_GUILESS_MAIN(TestDuvoctl)
#include "test_duvoctl.moc"
