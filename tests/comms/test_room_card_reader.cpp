// The room-card reader on a real serial line (a socat pseudo-terminal pair): frames split across
// writes, two in one write, a wrong checksum; the port set from its parameters.
#include "Parameters.h"
#include "RoomCardFrame.h"
#include "RoomCardReader.h"
#include "SerialPair.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fw;
using namespace testsupport;
using comms::RoomCardReader;

using testsupport::roomCardFrame;

// Checks the room-card reader from its stored parameters to the signals it emits. One test writes
// parameters and compares the Settings that settingsFromParameters builds from them. The other
// passes such settings to open, then sends frames down a SerialPair and counts cardRead and
// badFrame with signal spies. Each test creates its own TestDatabase first, because parameters are
// read and written through it.
class TestRoomCardReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DUVO_REQUIRE_ENGINE(); }

    void settingsFromParameters() {
        TestDatabase t;
        RoomCardReader::Settings s = RoomCardReader::settingsFromParameters();
        QCOMPARE(s.device, QString("/dev/ttyS0"));
        QCOMPARE(s.baudRate, 9600);
        QCOMPARE(s.parity, QSerialPort::NoParity);
        QVERIFY(s.unsupported.isEmpty());
        for (auto [key, value] : {std::pair{"Port", "COM3"},
                                  {"Hız", "19200"},
                                  {"Veri Biti", "7"},
                                  {"Eşlik", "ÇİFT"},
                                  {"Durak Biti", "1.5"},
                                  {"CRTS", "1"},
                                  {"CXOnXOff", "1"}})
            WriteParam("Haefele Okuyucu", key, value);
        // Settings is a snapshot, so it is read again after the writes. COM ports count from 1 and
        // ttyS devices from 0, which makes COM3 /dev/ttyS2.
        s = RoomCardReader::settingsFromParameters();
        QCOMPARE(s.device, QString("/dev/ttyS2"));
        QCOMPARE(s.baudRate, 19200);
        QCOMPARE(s.dataBits, QSerialPort::Data7);
        QCOMPARE(s.parity, QSerialPort::EvenParity);
        // The stored 1.5 stop bits end up as one stop bit, and the refused value is kept in
        // unsupported as key and value.
        QCOMPARE(s.stopBits, QSerialPort::OneStop);
        QCOMPARE(s.flow, QSerialPort::SoftwareControl);
        QVERIFY(s.rtsOn);
        QCOMPARE(s.unsupported, QStringList{"Durak Biti 1.5"});
        // A port already given as a device path passes through unchanged.
        WriteParam("Haefele Okuyucu", "Port", "/dev/ttyUSB0");
        WriteParam("Haefele Okuyucu", "Hız", "57600"); // not one of the reader's speeds
        s = RoomCardReader::settingsFromParameters();
        QCOMPARE(s.device, QString("/dev/ttyUSB0"));
        // An unknown speed gives the default 9600, not the 19200 read before.
        QCOMPARE(s.baudRate, 9600);
    }

    void readsCardsFromTheLine() {
        TestDatabase t;
        SerialPair line;
        if (!line.ready())
            QSKIP("socat gave no pseudo-terminals");
        WriteParam("Haefele Okuyucu", "Port", line.device());
        WriteParam("Haefele Okuyucu", "Durak Biti", "1.5");
        RoomCardReader reader;
        QString error;
        QVERIFY2(reader.open(RoomCardReader::settingsFromParameters(), &error), qPrintable(error));
        // What Linux has no setting for is in the error log, and the reader reads all the same.
        QFile log(t.home() + "/Errors/ErrorLog.Txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("Durak Biti 1.5"));

        // A spy records only what is emitted after it is created, so both exist before the first
        // byte is sent.
        QSignalSpy cards(&reader, &RoomCardReader::cardRead);
        QSignalSpy bad(&reader, &RoomCardReader::badFrame);
        const QByteArray f = roomCardFrame("0000012345");
        QVERIFY(line.send(f.left(10)));
        // The pause runs the event loop, so the reader can take the first 10 bytes alone; sent
        // back to back, both parts could arrive as one chunk.
        QTest::qWait(100);
        QVERIFY(line.send(f.mid(10)));
        QTRY_COMPARE(cards.size(), 1);
        // takeFirst empties the spy, so the count of 2 below covers only the next two cards. The
        // leading zeros of 0000012345 are dropped.
        QCOMPARE(cards.takeFirst().value(0).toString(), QString("12345"));

        QVERIFY(line.send(roomCardFrame("0000000777") + roomCardFrame("0012345678")));
        QTRY_COMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0).value(0).toString() + " " + cards.at(1).value(0).toString(),
                 QString("777 12345678"));

        QByteArray wrong = roomCardFrame("0000054321");
        // One flipped bit after the digits keeps the frame's length but breaks its checksum, so it
        // has to come out through badFrame.
        wrong[23] = char(wrong[23] ^ 1);
        QVERIFY(line.send(wrong));
        QTRY_COMPARE(bad.size(), 1);
        const QString message = bad.takeFirst().value(0).toString();
        QVERIFY(message.startsWith("Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: "));
        QVERIFY2(!message.contains("54321"), qPrintable(message)); // a key's number is not shown

        reader.close();
        RoomCardReader::Settings missing;
        // Opening a port that does not exist returns false, and the error text names the device.
        missing.device = "/nonexistent/ttyS9";
        QVERIFY(!reader.open(missing, &error));
        QVERIFY(error.contains("/nonexistent/ttyS9"));
    }
};

QTEST_MAIN(TestRoomCardReader)
#include "test_room_card_reader.moc"
