// Direct printing: the bytes of a job, and their delivery to a raw printer port on 127.0.0.1.
#include "DirectPrinter.h"
#include "LongCheckPrinter.h"
#include "Parameters.h"
#include "PrinterPort.h"
#include "PrinterRouting.h"
#include "PrivateCups.h"
#include "Queries.h"
#include "RawPrinter.h"
#include "TDDSet.h"
#include "TemplateEngine.h"
#include "TemplateState.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace fw;
using namespace output;
using testsupport::PrinterPort;
using testsupport::TestDatabase;

namespace {} // namespace

// Jobs are compared byte by byte at three levels: the prepared bytes, their transport to a port or
// queue, and whole templates printed from a file. Tests that want bare text first switch off the
// narrow-type and page-end commands, which are sent by default.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void init() { DUVO_REQUIRE_ENGINE(); }

    void jobBytes() {
        TestDatabase t;
        // The narrow command 0x0f goes at the end of the first line; that line is empty here, so
        // it stands alone. The Turkish letters become single CP857 bytes (İ is 98, Ş is 9e), while
        // € and ₺ are spelled out as EUR and TL. A form feed on its own line ends the job.
        QByteArray bytes = DirectPrinter::prepare({"", "İŞLEM ığüşöç 5€ 7₺"}, "", "");
        QCOMPARE(bytes, QByteArray("\x0f\r\n") + QByteArray::fromHex("989e4c454d208da7819f9487") +
                            " 5EUR 7TL\r\n" + "\x0c\r\n");
        WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        QCOMPARE(DirectPrinter::prepare({"a", "b"}, "", ""), QByteArray("a\r\nb\r\n"));
    }

    // The page length is left at its default here. Splitting at "\n" leaves the "\r" on each
    // piece, which is why the expected values end with it.
    void pagesRepeatTheHeaders() {
        TestDatabase t;
        WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
        QStringList lines;
        for (int i = 0; i < 120; ++i)
            lines << QString("satir %1").arg(i);
        const QList<QByteArray> out = DirectPrinter::prepare(lines, "BASLIK", "-- --").split('\n');
        // Form feeds after lines 54 and 108, counted with the inserted headers; each followed by the pair.
        QVERIFY(out[54].endsWith("\x0c\r"));
        QCOMPARE(out[55], QByteArray("BASLIK\r"));
        QCOMPARE(out[56], QByteArray("-- --\r"));
        // The second break comes 54 lines after the first, and the repeated header pair uses two
        // of those lines. Another 54 would lead to 162, beyond the 120 lines and their headers, so
        // no third break follows.
        QVERIFY(out[108].endsWith("\x0c\r"));
        QCOMPARE(out[109], QByteArray("BASLIK\r"));
        int feeds = 0;
        for (const QByteArray& line : out)
            feeds += line.count('\x0c');
        QCOMPARE(feeds, 3); // two page breaks and the final one
        // One or two lines a page cannot hold the header pair: no paging.
        WriteStationParam("Printer", "DOS Çıktı Satır Sayısı", "2");
        // The remaining form feed is the one that ends the job.
        QCOMPARE(DirectPrinter::prepare(lines, "BASLIK", "-- --").count('\x0c'), 1);
    }

    void sendsToTheRawPort() {
        TestDatabase t;
        PrinterPort port;
        QString error;
        QVERIFY2(RawPrinter::send("\x1b@Merhaba\x0c", port.uri(), &error), qPrintable(error));
        // The listener runs in this thread's event loop, so the job is counted once QTRY_COMPARE
        // lets events through; a plain QCOMPARE could look too early.
        QTRY_COMPARE(port.jobs, 1);
        QCOMPARE(port.received, QByteArray("\x1b@Merhaba\x0c"));
    }

    // Covers two failures with different messages: a port that refuses the connection, and one
    // that accepts a job but does not take it in. The timeout is set to one second to keep the
    // second case short.
    void refusedOrSilentPrinterFails() {
        TestDatabase t;
        WriteParam("Printer", "Yazici Zaman Asimi (sn)", "1");
        QTcpServer closed;
        // Port 0 lets the system pick a free port. Closing the server again leaves a number on
        // which nothing listens, so the connection is refused.
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 free = closed.serverPort();
        closed.close();
        QString error;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!RawPrinter::send("x", QString("socket://127.0.0.1:%1").arg(free), &error));
        QVERIFY(error.startsWith("Error:OpenPrinter! socket://127.0.0.1:"));
        PrinterPort silent(false);
        // The job is 64 MiB so that it cannot fit into the socket buffers. A few bytes would be
        // absorbed by the system and look delivered even though the other side reads nothing.
        QVERIFY(!RawPrinter::send(QByteArray(64 * 1024 * 1024, 'x'), silent.uri(), &error));
        QVERIFY2(error.contains("yanıt vermiyor"), qPrintable(error));
        // The clock covers both attempts, so neither may hang.
        QVERIFY(clock.elapsed() < 30000);
    }

    void printTemplateDeliversOrFails() {
        TestDatabase t;
        QDir(t.home()).mkpath("Tsr");
        QFile f(t.home() + "/Tsr/DENEME.RPF");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Masa <027069>12\r\n");
        // Closing flushes the template to disk before the engine opens it by name.
        f.close();
        PrinterPort port;
        QCOMPARE(PrintTemplate("DENEME.RPF", nullptr, nullptr, port.uri()), 1);
        QTRY_COMPARE(port.jobs, 1);
        // "<027069>" holds two three-digit codes, 27 and 69. They are sent as two bytes followed
        // by eight spaces, as many as the tag had characters, so the text after it keeps its
        // column on paper.
        QCOMPARE(port.received, QByteArray("Masa \x1b\x45        12\x0f\r\n\x0c\r\n"));
        // Printing to a named printer leaves 9 in the shared output kind, which later calls in the
        // same process will find there.
        QCOMPARE(Templates().OutputKind, 9);
        // An unknown printer prints nothing and says so.
        QCOMPARE(PrintTemplate("DENEME.RPF", nullptr, nullptr, "YOK YAZICI"), 0);
        QCOMPARE(t.ui().texts("message").last(), QString("Yazıcı bulunamadı: YOK YAZICI"));
        // Text file output.
        QVERIFY(Deliver("DENEME.RPF", {"satir"}, 3, QString()));
        QFile saved(t.home() + "/Text/DENEME.txt");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("satir\r\n"));
    }

    // A long check is cut at fixed places, marked by a form feed and a command sequence. With the
    // two-page option off the whole job is one byte array; with it on the same cuts separate the
    // pieces.
    void longCheckSlips() {
        TestDatabase t;
        WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
        WriteStationParam("Adisyon", "Uzun Adisyonlari 2 sayfada bas", "0");
        QStringList lines;
        for (int i = 0; i < 130; ++i)
            lines << QString::number(i);
        const QList<QByteArray> whole = LongCheckPrinter::prepare(lines, "", "");
        QCOMPARE(whole.size(), 1);
        const QList<QByteArray> out = whole.first().split('\n');
        QList<int> breaks;
        for (int i = 0; i < out.size(); ++i)
            if (out[i].contains(QByteArray("\x0c\x1b\x63\x30\x04", 5)))
                breaks << i;
        QCOMPARE(breaks, (QList<int>{40, 60, 85, 110}));
        // One slip at a time: each piece ends at a form feed, the later ones get room to tear off.
        WriteStationParam("Adisyon", "Uzun Adisyonlari 2 sayfada bas", "1");
        // The page-end command is switched off, yet the first piece must still end with a form
        // feed, as the cut itself brings it.
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        const QList<QByteArray> pieces = LongCheckPrinter::prepare(lines, "", "");
        QCOMPARE(pieces.size(), 5); // four breaks and the text after the last one
        QVERIFY(pieces[0].endsWith("\x0c"));
        QVERIFY(pieces[4].contains("129"));
        // Eleven line ends in a row mean at least ten blank lines, the room to tear the slip off.
        QVERIFY(pieces[1].contains(QByteArray("\r\n").repeated(11)));
    }

    void routingKeys() {
        TestDatabase t;
        using P = PrinterRouting::Purpose;
        QCOMPARE(PrinterRouting::key("01", P::Check), QString("01 Nolu Departman Adisyon Yazıcısı"));
        QCOMPARE(PrinterRouting::key("01", P::Invoice), QString("01 Nolu Departman Fatura Yazıcısı"));
        QCOMPARE(PrinterRouting::key("01", P::RollCheck), QString("01 Nolu Departman Rulo Adisyon Yazıcısı"));
        // The department code goes into the key as given: "1" is not padded to "01", so the two
        // spellings name different parameters.
        QCOMPARE(PrinterRouting::key("1", PrinterRouting::orderGroup(2)),
                 QString("1 Nolu Departman 2.GrupYazicisi"));
        WriteParam("Yazici Ayarlari", "1 Nolu Departman 2.GrupYazicisi", "socket://127.0.0.1:9100");
        QCOMPARE(PrinterFor("1", PrinterRouting::orderGroup(2)), QString("socket://127.0.0.1:9100"));
        // Order group 1 has no printer set and gives an empty string; it does not borrow the one
        // of group 2.
        QCOMPARE(PrinterFor("1", PrinterRouting::orderGroup(1)), QString());
        // Addresses stored in the routing parameters are offered along with the installed
        // printers.
        QVERIFY(RawPrinter::installedPrinters().contains("socket://127.0.0.1:9100"));
    }

    void viaACupsQueue() {
        TestDatabase t;
        testsupport::PrivateCups cups;
        // A scheduler that does not start fails the test with its reason; the test is not skipped.
        if (!cups.started())
            QFAIL(qPrintable("private CUPS scheduler: " + cups.why()));
        PrinterPort port;
        QVERIFY(cups.addQueue("DUVOMUTFAK", port.uri()));
        QVERIFY(RawPrinter::installedPrinters().contains("DUVOMUTFAK"));
        QString error;
        const QByteArray job = DirectPrinter::prepare({"MUTFAK", "1 x İSKENDER"}, "", "");
        QVERIFY2(RawPrinter::send(job, "DUVOMUTFAK", &error), qPrintable(error));
        // send() returns once the job is handed to the queue, and the scheduler delivers it later
        // from its own process, hence the long wait. The bytes must arrive unchanged by CUPS.
        QTRY_COMPARE_WITH_TIMEOUT(port.jobs, 1, 20000);
        QCOMPARE(port.received, job);
        QVERIFY(port.received.contains(QByteArray::fromHex("98534b454e444552"))); // İSKENDER in CP857
    }

    void xmlOfTheDetail() {
        TestDatabase t;
        QDir(t.home()).mkpath("Tsr");
        QFile f(t.home() + "/Tsr/LISTE.RPR");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(" Liste\r\n");
        f.close();
        RunSQL("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (1,'A','Merkez & Şube')");
        TDDSet rows;
        rows.eTableName = "SUBELER";
        rows.open();
        // Kind 5 writes the detail rows as XML. No printer is passed, so this kind stays in force,
        // and the file gets a fixed name in the home folder instead of one taken from the
        // template.
        Templates().OutputKind = 5;
        QCOMPARE(PrintTemplate("LISTE.RPR", nullptr, &rows), 1);
        QFile xml(t.home() + "/XMLDosya.XML");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(xml.readAll());
        // The ampersand must be escaped inside the attribute, while Turkish letters stay as they
        // are in UTF-8. SUBEID is declared as r8 although the value stored is a whole number.
        QVERIFY(text.contains("SUBEADI=\"Merkez &amp; Şube\""));
        QVERIFY(text.contains("<FIELD attrname=\"SUBEID\" fieldtype=\"r8\"/>"));
    }

    void duvoctlPrints() {
        TestDatabase t;
        PrinterPort port;
        QDir(t.home()).mkpath("Tsr");
        QFile f(t.home() + "/Tsr/FIS.RPF");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Masa [MASANO]\r\n");
        f.close();
        QFile raw(t.home() + "/ham.bin");
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write("\x1b@ham\x0c");
        raw.close();
        const QStringList options = t.duvoctlOptions();
        // Runs the command-line program and returns its exit code. QProcess::waitForFinished would
        // block this thread, and with it the listener the program is printing to, so the wait is
        // made of 20 ms steps up to a minute.
        auto run = [&](const QStringList& command) {
            QProcess p;
            p.start(DUVOCTL_PATH, options + command);
            for (int waited = 0; p.state() != QProcess::NotRunning && waited < 60000; waited += 20)
                QTest::qWait(20); // the listener answers from this event loop
            return p.exitCode();
        };
        QCOMPARE(run({"print", t.home() + "/ham.bin", "--printer", port.uri()}), 0);
        QTRY_COMPARE(port.jobs, 1);
        QCOMPARE(port.received, QByteArray("\x1b@ham\x0c"));
        QCOMPARE(run({"template", "render", "FIS.RPF", "--header-sql", "SELECT '7' AS MASANO", "--output",
                      "printer", "--printer", port.uri()}),
                 0);
        QTRY_COMPARE(port.jobs, 2);
        // endsWith is used because the port has already received the first job. "[MASANO]" is
        // eight characters wide, so the "7" is followed by seven spaces before the narrow command.
        QVERIFY2(port.received.endsWith("Masa 7       \x0f\r\n\x0c\r\n"), port.received.toHex().constData());
        // Nothing is expected to listen on port 1, so the failed delivery has to show in the exit
        // code.
        QVERIFY(run({"print", t.home() + "/ham.bin", "--printer", "socket://127.0.0.1:1"}) != 0);
    }

    void printerNames() {
        const QStringList installed{"Mutfak", "Mutfak Yazicisi", "Bar", "Mutfak 2"};
        QCOMPARE(RawPrinter::match("Bar", installed), QString("Bar"));
        // A part of a name is enough when no installed name equals it.
        QCOMPARE(RawPrinter::match("Mutfak Y", installed), QString("Mutfak Yazicisi"));
        // "utfak" occurs inside three of the names; the last of them in list order is returned.
        // Text found in none gives an empty string.
        QCOMPARE(RawPrinter::match("utfak", installed), QString("Mutfak 2")); // the later of two
        QCOMPARE(RawPrinter::match("Kasa", installed), QString());
    }
};

QTEST_GUILESS_MAIN(TestPrinting)
#include "test_printing.moc"
