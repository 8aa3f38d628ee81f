#pragma once

#include <QDate>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

class QNetworkReply;

namespace settlement {

// Fetches the central bank's daily publication over HTTP without blocking the
// screen: today's file, or the file of a given day.
class CentralBankClient : public QObject {
    Q_OBJECT
public:
    explicit CentralBankClient(const QString& baseAddress, QObject* parent = nullptr);

    // The installation's address of the bank ("Kur", "TCMB Kur Sayfasi Adresi").
    static QString configuredAddress();
    // "/kurlar/today.xml", or "/kurlar/yyyyMM/ddMMyyyy.xml" for another day.
    static QString pathFor(const QDate& date, const QDate& today);
    QString addressFor(const QDate& date, const QDate& today) const { return m_base + pathFor(date, today); }

    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    void fetch(const QDate& date, const QDate& today);
    void abort();

    // Waits in a local event loop (duvoctl); false with a reason on failure.
    bool fetchAndWait(const QDate& date, const QDate& today, QByteArray* page, QString* error);

signals:
    void fetched(const QByteArray& page);
    void failed(const QString& message);

private:
    QString m_base;
    int m_timeout = 20000;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace settlement
