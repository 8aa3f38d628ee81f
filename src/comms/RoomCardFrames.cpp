/*
 * Cuts a card reader's byte stream into frames of fixed length, checks each one and yields either
 * its card number or a masked error text.
 */
#include "RoomCardFrames.h"

namespace comms {

bool RoomCardFrames::CardFrameValid(const QByteArray& frame) {
    if (frame.size() < 3)
        return false;
    // The last character stays outside the sum: of 25 characters, indexes 0 to 22 are XORed and
    // the result is compared with index 23.
    char x = 0;
    for (int i = 0; i < frame.size() - 2; ++i)
        x = char(x ^ frame[i]);
    return x == frame[frame.size() - 2];
}

// "0000012345" at indexes 1 to 10 becomes "12345"; ten zeros become an empty string.
QString RoomCardFrames::cardNumber(const QByteArray& frame) {
    QString number = QString::fromLatin1(frame.mid(1, 10));
    while (number.startsWith('0'))
        number.remove(0, 1);
    return number;
}

QString RoomCardFrames::badFrameMessage(const QByteArray& frame) {
    QString shown;
    for (char c : frame)
        shown += c >= '0' && c <= '9' ? QChar('*') : (c >= 32 && c < 127 ? QChar(c) : QChar('.'));
    return "Kart okuyucudan hatalı mesaj alındı! Alınan mesaj: " + shown;
}

QStringList RoomCardFrames::feed(const QByteArray& chunk, QStringList* errors) {
    m_buffer += chunk;
    QStringList cards;
    while (m_buffer.size() >= FrameLength) {
        const QByteArray frame = m_buffer.left(FrameLength);
        m_buffer.remove(0, FrameLength);
        if (CardFrameValid(frame)) {
            cards << cardNumber(frame);
        } else {
            if (errors)
                *errors << badFrameMessage(frame);
            // A lost or extra character shifts every frame after it: start again with the next chunk.
            m_buffer.clear();
        }
    }
    return cards;
}

} // namespace comms
