// The check archive offscreen: the three views, the lines behind their password with their total, a record
// printed only after the question, an archived check deleted only with the system password (its lines and
// itself, wherever they are), and a customer movement's check found or not. On both engines.
#include "BusinessDate.h"
#include "Clock.h"
#include "Errors.h"
#include "FormTables.h"
#include "NamedPasswords.h"
#include "PosTables.h"
#include "Queries.h"
#include "TFTAdisyonL.h"
#include "Tap.h"
#include "TestDatabase.h"
#include "WhenShown.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace fw;
using settlementui::TFTAdisyonL;
using testsupport::tap;
using testsupport::TestDatabase;

namespace {

int rowOf(TFTAdisyonL& form, int counter) {
    for (int r = 0; r < form.tDBG.recordCount(); ++r)
        if (form.tDBG.valueAt(r, "FISCOUNTER").toInt() == counter)
            return r;
    return -1;
}

// Check 9 in the archive with its line (3 x 55), and the detail's and the system's passwords.
void archivedCheckAndPasswords() {
    RunSQL("INSERT INTO FISARSIV (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES (9,'01','Z1','SATIS',165)");
    RunSQL("INSERT INTO FSSTRARV ([COUNTER],FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR) VALUES "
           "(91,9,'K1',3,55,165)");
    NamedPasswords::set("Adisyon Arşiv Detay", "77");
    NamedPasswords::set("Sistem Şifresi", "4321");
}

} // namespace

class TestCheckArchive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pos::registerPosTables();
        forms::registerFormTables();
    }
    void init() { DUVO_REQUIRE_ENGINE(); }

    void viewsDetailAndDelete() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) VALUES (1,'01','3','SATIS',120),"
               "(2,'01','Z5','SATIS',20)");
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR) VALUES (1,'L1',2,60,0),"
               "(2,'A1',1,20,20)");
        archivedCheckAndPasswords();

        TFTAdisyonL form;
        form.start(0);
        form.show();
        QCOMPARE(form.tDBG.recordCount(), 2); // "Açık+Günlük"
        QVERIFY(!form.command("NewRec")->isEnabled() && !form.command("EditRec")->isEnabled());
        form.CBKapsam->setCurrentIndex(0);
        QCOMPARE(form.tDBG.recordCount(), 1); // "Sadece Açık"
        form.CBKapsam->setCurrentIndex(2);
        QCOMPARE(form.tDBG.recordCount(), 3); // "Günlük+Arşiv"

        // The lines of the archived check, behind their password; TUTAR is quantity times price.
        form.DBG->selectRow(rowOf(form, 9));
        t.ui().enqueue(QString("00"));
        tap(form.command("BtnDetay"));
        QCOMPARE(form.PC->currentIndex(), 0);
        t.ui().enqueue(QString("77"));
        tap(form.command("BtnDetay"));
        QCOMPARE(form.PC->currentIndex(), 2);
        QCOMPARE(form.DBakiye->text(), QString("165,00"));
        form.DBG->selectRow(rowOf(form, 1));
        t.ui().enqueue(QString("77"));
        tap(form.command("BtnDetay"));
        QCOMPARE(form.DBakiye->text(), QString("120,00")); // 2 x 60, whatever TUTAR holds
        form.PC->setCurrentIndex(0);

        // A record is printed only after the question.
        t.ui().enqueue(false);
        form.printRecord();
        QCOMPARE(t.ui().texts("question").last(), QString("Kayıt Yazdırılacaktır. Emin misiniz ? "));

        // Deleting without the system password leaves the check; a failure on the way leaves all of it;
        // with the password the check and its lines go, wherever they are.
        auto count = [] {
            QString n;
            for (const char* table : {"ADISYON", "ADSSATIR", "FISARSIV", "FSSTRARV"})
                n += SqlLookup(QString("SELECT COUNT(*) FROM ") + table);
            return n;
        };
        form.DBG->selectRow(rowOf(form, 9));
        t.ui().enqueue(true);
        t.ui().enqueue(QString("1111"));
        tap(form.command("DeleteRec"));
        QCOMPARE(t.ui().texts("error").last(), QString("Adisyon Silinmedi!"));
        QCOMPARE(count(), QString("2211"));
        t.refuse("FISARSIV", "DELETE");
        form.DBG->selectRow(rowOf(form, 9));
        t.ui().enqueue(true);
        t.ui().enqueue(QString("4321"));
        tap(form.command("DeleteRec"));
        QCOMPARE(count(), QString("2211"));
        t.allow("FISARSIV", "DELETE");
        form.DBG->selectRow(rowOf(form, 9));
        t.ui().enqueue(true);
        t.ui().enqueue(QString("4321"));
        tap(form.command("DeleteRec"));
        QCOMPARE(count(), QString("2200"));
        form.DBG->selectRow(rowOf(form, 1));
        t.ui().enqueue(true);
        t.ui().enqueue(QString("4321"));
        tap(form.command("DeleteRec"));
        QCOMPARE(count(), QString("1100"));
        QCOMPARE(form.tDBG.recordCount(), 1);

        // A customer movement's check: opened on it, or "Adisyon Bulunamadı".
        QStringList shown;
        testsupport::whenShown<TFTAdisyonL>([&shown](TFTAdisyonL* one) {
            for (int r = 0; r < one->tDBG.recordCount(); ++r)
                shown << one->tDBG.valueAt(r, "FISCOUNTER").toString();
            one->reject();
        });
        form.hide(); // the one that opens is the only one shown
        TFTAdisyonL::openCheck(2, nullptr);
        QCOMPARE(shown, QStringList{"2"});
        TFTAdisyonL::openCheck(9, nullptr);
        QCOMPARE(t.ui().texts("info").last(), QString("Adisyon Bulunamadı"));

        // "Adisyon Arşivi" asks its password.
        NamedPasswords::set("Adisyon Arşivi", "55");
        t.ui().enqueue(QString("00"));
        TFTAdisyonL::open(nullptr); // refused: nothing shows (an open form would wait here)
        bool opened = false;
        testsupport::whenShown<TFTAdisyonL>([&opened](TFTAdisyonL* archive) {
            opened = true;
            archive->reject();
        });
        t.ui().enqueue(QString("55"));
        TFTAdisyonL::open(nullptr);
        QVERIFY(opened);
    }

    // duvoctl lists, shows, picks and deletes checks as the two screens do, passwords and question included.
    void duvoctlChecks() {
        TestDatabase t;
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL(
            "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM,FISLI,GARSONKODU) VALUES "
            "(1,'01','3','SATIS',120,0,'07'),(2,'01','Z5','SATIS',20,1,'07'),(3,'02','4','SATIS',5,0,'08')");
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR) VALUES (1,'L1',2,60,0)");
        archivedCheckAndPasswords();
        auto run = [&](const QStringList& command, const QByteArray& input = {}) {
            QProcess p;
            p.start(DUVOCTL_PATH, t.duvoctlOptions() + QStringList{"--dept", "01"} + command);
            p.write(input);
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                              QString::fromUtf8(p.readAllStandardError())};
        };
        auto counters = [](const QString& out) {
            QStringList ids;
            for (const QString& line : out.split('\n', Qt::SkipEmptyParts).mid(1))
                ids << line.section('\t', 0, 0);
            return ids.join(',');
        };
        auto [status, out, err] = run({"checks", "open"});
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out.split('\n').value(1).section('\t', -1), QString("1")); // the department's open check
        std::tie(status, out, err) = run({"checks", "open", "--closed", "--receipted"});
        QCOMPARE(out.split('\n', Qt::SkipEmptyParts).size(), 2);
        QCOMPARE(out.split('\n').value(1).section('\t', -1), QString("2"));
        for (auto [view, shown] : {std::pair{"open", "3,1"}, {"day", "3,2,1"}, {"all", "9,3,2,1"}}) {
            std::tie(status, out, err) = run({"checks", "archive", "--view", view});
            QCOMPARE(counters(out), QString(shown));
        }
        std::tie(status, out, err) = run({"checks", "lines", "9", "--password-stdin"}, "00\n");
        QCOMPARE(status, 1);
        std::tie(status, out, err) = run({"checks", "lines", "9", "--password-stdin"}, "77\n");
        QCOMPARE(out, QString("K1\t3\t55\t165\nTOPLAM\t165\n"));
        std::tie(status, out, err) =
            run({"--yes", "checks", "print", "1", "--printer", t.home() + "/arsiv.prn"});
        QVERIFY2(status == 0, qPrintable(err));
        QFile printed(t.home() + "/arsiv.prn");
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains("120")); // the check's total on the record's form
        std::tie(status, out, err) = run({"checks", "pick", "1"});
        QVERIFY2(out.contains("MASANO\t3\nGARSONKODU\t07"), qPrintable(out + err));
        std::tie(status, out, err) = run({"--yes", "checks", "delete", "9", "--password-stdin"}, "1111\n");
        QCOMPARE(status, 1);
        QVERIFY(err.contains("Adisyon Silinmedi!"));
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FSSTRARV"), QString("1"));
        std::tie(status, out, err) = run({"--yes", "checks", "delete", "9", "--password-stdin"}, "4321\n");
        QCOMPARE(status, 0);
        QCOMPARE(SqlLookup("SELECT COUNT(*) FROM FISARSIV") + SqlLookup("SELECT COUNT(*) FROM FSSTRARV"),
                 QString("00"));
    }
};

QTEST_MAIN(TestCheckArchive)
#include "test_check_archive.moc"
