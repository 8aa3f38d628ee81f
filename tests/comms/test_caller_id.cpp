// The caller-ID modem: its lines read from chunks split anywhere, and the serial source on a real line (a
// socat pseudo-terminal pair) that sends the modem command, reports calls, and comes back when the line does.
#include "CallerId.h"
#include "CallerIdLines.h"
#include "Parameters.h"
#include "SerialCallerIdSource.h"
#include "SerialPair.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fw;
using namespace testsupport;
using comms::CallerIdLines;
using comms::SerialCallerIdSource;

class TestCallerId : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DUVO_REQUIRE_ENGINE(); }

    void lines_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("a ring with date, time and number, CR LF")
            << QByteArrayList{"RING\r\n\r\nDATE = 1214\r\nTIME = 1930\r\nNMBR = 05321112233\r\n"}
            << QStringList{"05321112233"};
        QTest::newRow("split anywhere") << QByteArrayList{"NM", "BR = 0212", "5550000", "\r", "\nNMBR=0216\n"}
                                        << QStringList{"02125550000", "0216"};
        QTest::newRow("CR alone, LF alone")
            << QByteArrayList{"NMBR = 1\rNMBR = 2\nNMBR = 3\r"} << QStringList{"1", "2", "3"};
        QTest::newRow("withheld: P and O")
            << QByteArrayList{"NMBR = P\r\nNMBR = O\r\n"} << QStringList{"", ""};
        QTest::newRow("other lines and an unfinished one")
            << QByteArrayList{"OK\r\nNAME = AYSE\r\nNMBR = 0532"} << QStringList{};
    }
    void lines() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, calls);
        CallerIdLines modem;
        QStringList got;
        for (const QByteArray& chunk : chunks)
            got += modem.feed(chunk);
        QCOMPARE(got, calls);
    }

    void settingsFromParameters() {
        TestDatabase t;
        SerialCallerIdSource::Settings s = SerialCallerIdSource::settingsFromParameters();
        QCOMPARE(s.device, QString()); // no modem unless a port is set
        QCOMPARE(s.baudRate, 9600);
        QCOMPARE(s.command, QByteArray("AT+VCID=1"));
        QCOMPARE(s.line, 1);
        // Another terminal's modem is not this one's.
        WriteParam("BASKA-PC-CallerID", "Caller ID Seri Port", "COM4");
        QCOMPARE(SerialCallerIdSource::settingsFromParameters().device, QString());
        WriteStationParam("CallerID", "Caller ID Seri Port", "COM2");
        WriteStationParam("CallerID", "Caller ID Seri Port Hızı", "1200");
        WriteStationParam("CallerID", "Caller ID Modem Komutu", "AT#CID=1");
        WriteStationParam("CallerID", "Caller ID Hat No", "2");
        s = SerialCallerIdSource::settingsFromParameters();
        QCOMPARE(s.device, QString("/dev/ttyS1"));
        QCOMPARE(s.baudRate, 1200);
        QCOMPARE(s.command, QByteArray("AT#CID=1"));
        QCOMPARE(s.line, 2);
    }

    // The modem on a pseudo-terminal, through the terminal's component: the command on opening, calls in
    // odd chunks, the line pulled (said once) and plugged back in (the next call arrives).
    void modemOnALine() {
        TestDatabase t;
        SerialPair line;
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        SerialCallerIdSource::Settings s;
        s.device = line.device();
        s.line = 2;
        auto source = std::make_unique<SerialCallerIdSource>(s);
        source->setRetryInterval(100);
        SerialCallerIdSource* modem = source.get();
        QSignalSpy trouble(modem, &comms::CallerIdSource::trouble);
        comms::CallerId component;
        component.setSource(std::move(source));
        QSignalSpy calls(&component, &comms::CallerId::incomingCall);
        QVERIFY(component.start());
        QCOMPARE(line.receive(3000), QByteArray("AT+VCID=1\r"));
        QVERIFY(component.start()); // a second user of the component: the port stays as it is
        QVERIFY(modem->isOpen());
        QCOMPARE(line.receive(200), QByteArray());

        QVERIFY(line.send("RING\r\nNMBR = 0532"));
        QTest::qWait(50);
        QVERIFY(line.send("1112233\r\nNMBR = P\r\n"));
        QTRY_COMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).value(0).toInt(), 2);
        QCOMPARE(calls.at(0).value(1).toString(), QString("05321112233"));
        QCOMPARE(calls.at(1).value(1).toString(), QString());

        line.cut();
        QTRY_VERIFY(!modem->isOpen());
        QTest::qWait(500); // several reopening attempts while the line is gone
        QCOMPARE(trouble.size(), 1);
        QVERIFY(line.restore());
        QTRY_VERIFY_WITH_TIMEOUT(modem->isOpen(), 5000);
        QCOMPARE(line.receive(3000), QByteArray("AT+VCID=1\r"));
        QVERIFY(line.send("NMBR = 02165550000\r"));
        QTRY_COMPARE(calls.size(), 3);
        QCOMPARE(calls.at(2).value(1).toString(), QString("02165550000"));
        QCOMPARE(trouble.size(), 1);

        // Started without the line, then stopped while it waits: it stays closed when the line comes back.
        line.cut();
        QTRY_VERIFY(!modem->isOpen());
        component.stop();
        QVERIFY(!component.start());
        QVERIFY(component.running());
        component.stop();
        QVERIFY(line.restore());
        QTest::qWait(500);
        QVERIFY(!modem->isOpen());
        QCOMPARE(line.receive(200), QByteArray());
    }
};

QTEST_MAIN(TestCallerId)
#include "test_caller_id.moc"
