#pragma once

#include <QByteArray>
#include <QStringList>

namespace comms {

// What a caller-ID modem writes, read line by line: each "NMBR = <number>" line is one call; "P" (private)
// and "O" (out of area) are a withheld number, given as empty. Other lines (RING, DATE, TIME, NAME, OK) are
// passed over. Bytes may come in chunks split anywhere; lines end with CR, LF or both.
class CallerIdLines {
public:
    // The numbers of the calls completed by `chunk`.
    QStringList feed(const QByteArray& chunk);
    void clear() { m_pending.clear(); }

private:
    QByteArray m_pending; // an unfinished line
};

} // namespace comms
