#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace comms {

// The frames a room-card reader sends: 25 characters, the card number in the 2nd to 11th, the
// character before the last the XOR of all before it. Chunks arrive split anywhere or several
// frames at once; each complete frame is handled and the rest waits for the next chunk.
class RoomCardFrames {
public:
    static constexpr int FrameLength = 25;
    static bool CardFrameValid(const QByteArray& frame);
    // The card number of a valid frame, without its leading zeros.
    static QString cardNumber(const QByteArray& frame);
    // What a bad frame is reported as; its digits are masked (a card number is a room key).
    static QString badFrameMessage(const QByteArray& frame);

    // Adds a chunk; the card numbers of the frames it completed, and in `errors` the bad ones. After a
    // bad frame what is left of the chunk is dropped, so the next read starts on a frame.
    QStringList feed(const QByteArray& chunk, QStringList* errors);
    // The reader was switched off: what was half received goes.
    void clear() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};

} // namespace comms
