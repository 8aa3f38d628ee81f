/*
 * Takes in raw print jobs on a free loopback port and parses their ticket lines back into figures.
 * One connection is one job: its bytes gather in a buffer of its own and join the shared list only
 * when the sender disconnects, so both readers see whole jobs. Signals do the receiving, so the
 * owner's event loop must run while jobs arrive and before the counts are read.
 */
#include "PrinterCapture.h"

#include "TicketPrints.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <memory>

namespace bench {

PrinterCapture::PrinterCapture() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            auto job = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, this, [s, job] { *job += s->readAll(); });
            connect(s, &QTcpSocket::disconnected, this, [this, s, job] {
                *job += s->readAll();
                m_received << *job;
                ++m_jobs;
                s->deleteLater();
            });
        }
    });
}

namespace {
const QRegularExpression& ticketLine() {
    static const QRegularExpression line("SATIR +(\\d+) +(\\S+) +([\\d.,]+)");
    return line;
}
} // namespace

QList<qint64> PrinterCapture::printedTwice() const {
    QMap<qint64, int> tickets;
    // Reprints are left out, as they repeat a line on purpose.
    for (const QByteArray& job : m_received)
        if (!job.contains(pos::TicketPrints::ReprintMark))
            for (auto m = ticketLine().globalMatch(QString::fromLatin1(job)); m.hasNext();)
                ++tickets[m.next().captured(1).toLongLong()];
    QList<qint64> twice;
    for (auto [line, count] : tickets.asKeyValueRange())
        if (count > 1)
            twice << line;
    return twice;
}

QMap<QString, double> PrinterCapture::quantities(bool reprints) const {
    const QRegularExpression& line = ticketLine();
    QMap<QString, double> seen;
    for (const QByteArray& job : m_received) {
        if (job.contains(pos::TicketPrints::ReprintMark) != reprints)
            continue;
        for (auto m = line.globalMatch(QString::fromLatin1(job)); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            // Dots group thousands and the comma marks decimals: "1.250,50" becomes 1250.50.
            seen[one.captured(2)] += QString(one.captured(3)).remove('.').replace(',', '.').toDouble();
        }
    }
    return seen;
}

} // namespace bench
