#pragma once

#include <QByteArray>

namespace testsupport {

// A room-card frame as the reader sends it: STX, the ten digits, filler, the XOR of all before it, ETX.
inline QByteArray roomCardFrame(const QByteArray& digits) {
    QByteArray f = "\x02" + digits + QByteArray(12, 'A');
    char x = 0;
    for (char c : f)
        x = char(x ^ c);
    return f + x + "\x03";
}

} // namespace testsupport
