#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

namespace bench {

// A printer's raw port for the trials and the terminal benchmark: keeps every job it is sent, and reads
// back what the order tickets carried ("SATIR <COUNTER> <product> <quantity>" lines): how much of each
// product, a reprint (a ticket marked as one) counted apart, and which line was on two first tickets.
class PrinterCapture : public QTcpServer {
public:
    PrinterCapture();
    QString uri() const { return QString("socket://127.0.0.1:%1").arg(serverPort()); }
    int jobs() const { return m_jobs; }
    // Product code → the quantity the first tickets (or the reprints) carried.
    QMap<QString, double> quantities(bool reprints) const;
    // The lines (their COUNTER) that more than one first ticket carried: a ticket printed twice.
    QList<qint64> printedTwice() const;

private:
    QList<QByteArray> m_received;
    int m_jobs = 0;
};

} // namespace bench
