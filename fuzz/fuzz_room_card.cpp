// The room-card reader's frames, in chunks cut anywhere: the first byte says where the chunks end.
#include "RoomCardFrames.h"

#include <QRegularExpression>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t step = 1 + data[0] % 32;
    comms::RoomCardFrames frames;
    QStringList errors;
    for (size_t at = 1; at < size; at += step) {
        const QByteArray chunk(reinterpret_cast<const char*>(data + at), qsizetype(std::min(step, size - at)));
        for (const QString& card : frames.feed(chunk, &errors))
            if (card.size() > comms::RoomCardFrames::FrameLength)
                __builtin_trap();
    }
    for (const QString& e : errors)
        if (e.contains(QRegularExpression("\\d{4}"))) // a bad frame's digits never show: a card is a key
            __builtin_trap();
    return 0;
}
