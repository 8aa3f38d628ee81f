// Counters and the business date.
#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Counters.h"
#include "FrameworkTables.h"
#include "IniFile.h"
#include "Queries.h"
#include "TDDSet.h"
#include "TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QtTest>
#include <cstdio>

using namespace fw;
using testsupport::TestDatabase;

namespace {

// Tests the numbers handed out from SAYACLAR and the program date kept in PTARIH, each slot
// working on its own TestDatabase and reading user messages back through its ui(). Counter tests
// compare what NextCounter returns with the row left in the table. The executable has a second
// role: when main finds DUVO_COUNTER_CHILD set, it runs drawInChild instead of the tests, which is
// how the concurrency test gets several processes drawing from one database.
int storedValue(TMorvaneDB& db, const QString& name) {
    auto q = db.exec("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME]=?", {name});
    // -1 marks a counter that has no row yet.
    return q.next() ? q.value(0).toInt() : -1;
}

// A child process of the concurrency test: draws numbers and prints them.
int drawInChild() {
    // A child shares no memory with the test that started it, so the folder, the table
    // registration and the connection arguments are all set up again from the environment.
    App().ProgramFolder = qEnvironmentVariable("DUVO_COUNTER_HOME");
    registerFrameworkTables();
    // Undoes the join('|') done by the parent, so no argument may contain that character.
    TFSDM fsdm(qEnvironmentVariable("DUVO_COUNTER_ARGS").split('|'));
    const int count = qEnvironmentVariableIntValue("DUVO_COUNTER_CHILD");
    for (int i = 0; i < count; ++i) {
        const auto n = Counters::NextCounter(fsdm.DB, "POSKASA");
        // A failed draw still prints a line. ERR does not parse as a number, so the parent reports
        // it instead of just finding a line short.
        std::printf("%s\n", n ? QByteArray::number(*n).constData() : "ERR");
    }
    return 0;
}

} // namespace

class TestCounters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each slot; a failure or skip raised here keeps the slot body from
    // running.
    void init() { DUVO_REQUIRE_ENGINE(); }

    // The table holds the next number to hand out, not the last one: the first draw returns 1 and
    // leaves 2. Each name counts separately, and one with an apostrophe must work like the others.
    void numberingRule() {
        TestDatabase t;
        QCOMPARE(Counters::NextCounter("POSKASA"), std::optional<int>(1));
        QCOMPARE(storedValue(t.db(), "POSKASA"), 2);
        QCOMPARE(Counters::NextCounter("POSKASA"), std::optional<int>(2));
        QCOMPARE(storedValue(t.db(), "POSKASA"), 3);
        QCOMPARE(Counters::NextCounter("O'Counter"), std::optional<int>(1));
    }

    void failureHandsOutNothing() {
        TestDatabase t;
        t.db().execRaw("DROP TABLE SAYACLAR");
        QCOMPARE(Counters::NextCounter("POSKASA"), std::nullopt);
        // Only the fixed start of the message is compared; what follows the bracket is left open.
        QVERIFY(t.ui().texts("error").last().startsWith(
            "Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.("));
    }

    void repairAndReset() {
        TestDatabase t;
        t.db().execRaw("CREATE TABLE BIR (FISCOUNTER INTEGER)");
        t.db().execRaw("CREATE TABLE IKI (FISCOUNTER INTEGER)");
        t.db().execRaw("INSERT INTO BIR VALUES (120)");
        t.db().execRaw("INSERT INTO IKI VALUES (135)");
        // This draw creates the BIR row, so the repair below has an existing counter to correct.
        Counters::NextCounter("BIR");
        QVERIFY(Counters::RepairCounter("BIR", "FISCOUNTER", "IKI", "FISCOUNTER"));
        // The two tables hold 120 and 135. The counter ends at 235, which is 100 past the higher
        // value, while the status text reports the 135 itself.
        QCOMPARE(storedValue(t.db(), "BIR"), 235);
        QCOMPARE(t.ui().texts("status").last(), QString("0: BIR SAYAC BASARIYLA DUZELTILDI : 135"));
        QCOMPARE(Counters::NextCounter("BIR"), std::optional<int>(235));

        for (int i = 0; i < 5; ++i) {
            Counters::NextCounter("AdisyonFisNo 01");
            Counters::NextCounter("AdisyonFisNo");
        }
        // ADISYON resembles the receipt counters but must survive the reset: one number is drawn
        // here, so the next is 2, while both AdisyonFisNo counters start again at 1.
        Counters::NextCounter("ADISYON");
        QVERIFY(Counters::ResetReceiptCounters());
        QCOMPARE(Counters::NextCounter("AdisyonFisNo 01"), std::optional<int>(1));
        QCOMPARE(Counters::NextCounter("AdisyonFisNo"), std::optional<int>(1));
        QCOMPARE(Counters::NextCounter("ADISYON"), std::optional<int>(2));
    }

    void tableKeysStartAboveExistingRows() {
        TestDatabase t;
        // This row goes in by plain SQL and takes no number from the counter. The first append
        // must still get 8, then 9, leaving 10 stored.
        RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU) VALUES (7,'A')");
        TDDSet branches;
        branches.eTableName = "SUBELER";
        branches.open();
        branches.append();
        // The key is already filled in after append, before anything is posted.
        QCOMPARE(branches.asInt("SUBEID"), 8);
        branches.setValue("SUBEKODU", "B");
        branches.post();
        branches.append();
        QCOMPARE(branches.asInt("SUBEID"), 9);
        QCOMPARE(storedValue(t.db(), "SUBELER"), 10);
    }

    void manyProcessesNeverShareANumber() {
        TestDatabase t;
        const int processes = 8, draws = 500;
        QList<QProcess*> children;
        for (int i = 0; i < processes; ++i) {
            auto* p = new QProcess(this);
            // setProcessEnvironment replaces the whole environment, so the child's variables are
            // added to a copy of the current one.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DUVO_COUNTER_CHILD", QString::number(draws));
            env.insert("DUVO_COUNTER_HOME", t.home());
            env.insert("DUVO_COUNTER_ARGS", t.databaseArguments().join('|'));
            p->setProcessEnvironment(env);
            // start does not wait for the child, so the children overlap while drawing; the
            // waiting is left to the second loop.
            p->start(QCoreApplication::applicationFilePath(), {});
            children << p;
        }
        QSet<int> seen;
        for (QProcess* p : children) {
            QVERIFY(p->waitForFinished(300000));
            // drawInChild returns 0 even when draws fail, so those failures surface in the line
            // checks below.
            QCOMPARE(p->exitCode(), 0);
            const QStringList lines =
                QString::fromLatin1(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), draws);
            for (const QString& line : lines) {
                bool ok = false;
                const int n = line.toInt(&ok);
                QVERIFY2(ok, qPrintable(line));
                QVERIFY2(!seen.contains(n), qPrintable("handed out twice: " + line));
                seen.insert(n);
            }
        }
        // 4000 distinct numbers with a minimum of 1 and a maximum of 4000 leave no room for a gap,
        // and the stored next number must be 4001.
        QCOMPARE(seen.size(), processes * draws);
        QCOMPARE(*std::min_element(seen.begin(), seen.end()), 1);
        QCOMPARE(*std::max_element(seen.begin(), seen.end()), processes * draws);
        QCOMPARE(storedValue(t.db(), "POSKASA"), processes * draws + 1);
    }

    void programDateFollowsTheTable() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 5, 1));
        QCOMPARE(ProgramDate(), QDate(2026, 5, 1));
        QCOMPARE(SqlProgramDate(), QString("'2026-05-01'"));
        // With the flag off, the date stored above is ignored and the clock decides.
        App().ProgramDateFromTable = false;
        QCOMPARE(ProgramDate(), Clock::today());
    }

    void emptyTableIsRepairedWithToday() {
        TestDatabase t;
        // The clock is fixed because the repair date appears in the expected messages.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        RunSQL("DELETE FROM PTARIH");
        // Drops messages from the setup, since the lists below are compared whole and in order.
        t.ui().clear();
        QCOMPARE(ProgramDate(), QDate(2026, 12, 13));
        QCOMPARE(t.ui().texts("info"),
                 (QStringList{
                     "Tarih Okunamıyor; Yeniden Denenecek",
                     "Tarih Programdan Okunmadı; Değeri 13.12.2026 Olarak Ayarlanacak.",
                     "Tarih Değeri 13.12.2026 Olarak Ayarlandı. \rYanlış ise Sistem-Kuruluş-Program Tarihi "
                     "Değiştir den Düzeltiniz..."}));
        QCOMPARE(t.ui().texts("error"),
                 QStringList{"Günün Tarihi Okunmadı ve Yeni Tarih 13.12.2026 Olarak Set Edildi."});
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM PTARIH"), QString("1"));
        // The second read finds the repaired row, so it must give the same date without any
        // message.
        t.ui().clear();
        QCOMPARE(ProgramDate(), QDate(2026, 12, 13));
        QVERIFY(t.ui().messages().isEmpty());
    }

    // A table that cannot be read is not an empty one: nothing is written over it.
    void unreadableTableIsNotRepaired() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 12, 12)); // the day still open after midnight
        // The clock is one day ahead of the stored date, so a wrongful repair would show up as the
        // 13th instead of the 12th.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(0, 30)));
        RunSQL("ALTER TABLE PTARIH RENAME TO PTARIH_YEDEK");
        t.ui().clear();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProgramDate());
        QCOMPARE(t.ui().texts("info"), QStringList{"Tarih Okunamıyor; Yeniden Denenecek"});
        // Other error messages may appear; only the one announcing a newly set date is ruled out.
        QVERIFY(!t.ui().texts("error").join('|').contains("Set Edildi"));
        RunSQL("ALTER TABLE PTARIH_YEDEK RENAME TO PTARIH");
        QCOMPARE(ProgramDate(), QDate(2026, 12, 12));
    }

    void setWritesTheCopies() {
        TestDatabase t;
        QVERIFY(SetProgramDate(QDate(2026, 12, 14)));
        // Two of the files hold the day as a number, while Hotel.Ini holds it as day.month.year
        // text.
        QCOMPARE(IniFile(t.home() + "/Date.Ini").read("Otel", "Program Tarihi"), QString("46370"));
        QCOMPARE(IniFile(t.home() + "/Database.Ini").read("Otel", "Program Tarihi"), QString("46370"));
        QCOMPARE(IniFile(t.home() + "/Hotel.Ini").read("Otel", "Program Tarihi"), QString("14.12.2026"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM PTARIH"), QString("1"));
    }

    void userChangeAsksTwice() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 12, 13));
        App().UserCode = "ADMIN";
        // Answers are queued before the call that asks for them. The second question is whether to
        // give up, so yes then yes cancels, and yes then no carries the change out.
        t.ui().enqueue(true);
        t.ui().enqueue(true); // "Vazgeçmek İster misiniz ?" — yes, give up
        QVERIFY(!BusinessDate::changeByUser(QDate(2026, 12, 20)));
        QCOMPARE(ProgramDate(), QDate(2026, 12, 13));
        t.ui().enqueue(true);
        t.ui().enqueue(false);
        QVERIFY(BusinessDate::changeByUser(QDate(2026, 12, 20)));
        QCOMPARE(ProgramDate(), QDate(2026, 12, 20));
        QCOMPARE(t.ui().texts("question").first(),
                 QString("20.12.2026 olarak değiştirilecektir; Emin misiniz ?"));
        QCOMPARE(t.ui().texts("info").last(), QString("Program tarihi 20.12.2026 olarak değiştirildi"));
        IniFile trace(t.home() + "/Actions/TARIH.ACT");
        // The test does not fix the entry's key, so it takes the first one listed under Liste.
        QCOMPARE(
            trace.read("Liste", trace.keys("Liste").first()),
            QString("ADMIN KODLU KULLANICI PROGRAM TARIHINI 13.12.2026 DEN 20.12.2026 GüNüNE DEĞİŞTİRDİ"));
    }

    void monthAndYearBounds() {
        // 2024 is a leap year and 2026 is not, so February ends on the 29th and the 28th.
        QCOMPARE(BusinessDate::MonthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
        QCOMPARE(BusinessDate::MonthEnd(QDate(2026, 2, 10)), QDate(2026, 2, 28));
        QCOMPARE(BusinessDate::MonthStart(QDate(2026, 2, 10)), QDate(2026, 2, 1));
        QCOMPARE(BusinessDate::YearStart(QDate(2026, 7, 9)), QDate(2026, 1, 1));
        QCOMPARE(BusinessDate::YearEnd(QDate(2026, 7, 9)), QDate(2026, 12, 31));
    }
};

// A hand-written main is needed because the child role must be chosen before qExec: test output on
// stdout would mix with the numbers the parent reads. The application object comes first for both
// roles, and applicationFilePath depends on it.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("DUVO_COUNTER_CHILD"))
        return drawInChild();
    TestCounters test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_counters.moc"
