// Room-card frames: split anywhere, several at once, a wrong checksum reported with the digits masked.
#include "RoomCardFrames.h"

#include "RoomCardFrame.h"

#include <QtTest>

using comms::RoomCardFrames;

using testsupport::roomCardFrame;

class TestRoomCardFrames : public QObject {
    Q_OBJECT
private slots:
    void readsCards() {
        const QByteArray f = roomCardFrame("0000012345");
        QCOMPARE(f.size(), RoomCardFrames::FrameLength);
        QVERIFY(RoomCardFrames::CardFrameValid(f));
        QVERIFY(!RoomCardFrames::CardFrameValid("ab"));

        RoomCardFrames reader;
        QStringList errors;
        QCOMPARE(reader.feed(f.left(10), &errors), QStringList());
        QCOMPARE(reader.feed(f.mid(10), &errors), QStringList{"12345"}); // 10 + 15: once
        QCOMPARE(reader.feed(roomCardFrame("0000000777") + roomCardFrame("0012345678"), &errors),
                 (QStringList{"777", "12345678"})); // two in one chunk: both
        QByteArray bad = roomCardFrame("0000054321");
        bad[23] = char(bad[23] ^ 1);
        QCOMPARE(reader.feed(bad + roomCardFrame("0000000001").left(5), &errors), QStringList());
        QCOMPARE(errors,
                 QStringList{"Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: .**********AAAAAAAAAAAA.."});
        // After a bad frame the rest of its chunk went: the next frame is read from its start.
        QCOMPARE(reader.feed(roomCardFrame("0000000002"), &errors), QStringList{"2"});
        QCOMPARE(reader.feed(roomCardFrame("0000000003").left(7), &errors), QStringList());
        reader.clear(); // switched off: the half frame goes
        QCOMPARE(reader.feed(roomCardFrame("0000000004"), &errors), QStringList{"4"});
    }
};

QTEST_GUILESS_MAIN(TestRoomCardFrames)
#include "test_room_card_frames.moc"
