/*
 * Splits a modem's byte stream into lines and turns each NMBR line into one call, carrying an
 * unfinished line over to the next chunk.
 */
#include "CallerIdLines.h"

namespace comms {

QStringList CallerIdLines::feed(const QByteArray& chunk) {
    QStringList calls;
    m_pending += chunk;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i] != '\r' && m_pending[i] != '\n')
            continue;
        // CR LF ends a line twice: the empty line between the two fails the NMBR test and yields
        // no call.
        const QByteArray line = m_pending.mid(start, i - start).trimmed();
        start = i + 1;
        if (!line.startsWith("NMBR"))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString number = QString::fromLatin1(line.mid(equals + 1).trimmed());
        calls << (number == "P" || number == "O" ? QString() : number);
    }
    m_pending.remove(0, start);
    if (m_pending.size() > 4096)
        m_pending.clear(); // a line that never ends is noise
    return calls;
}

} // namespace comms
