/*
 * Builds the address of a day's publication, requests it and reports the outcome through fetched
 * or failed. m_reply marks the one request that counts; starting another drops it first, and a
 * late finish of a dropped reply is ignored. fetchAndWait puts a local event loop around the same
 * two signals.
 */
#include "CentralBankClient.h"

#include "Parameters.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace settlement {

CentralBankClient::CentralBankClient(const QString& baseAddress, QObject* parent)
    : QObject(parent), m_base(baseAddress.endsWith('/') ? baseAddress.chopped(1) : baseAddress) {}

QString CentralBankClient::configuredAddress() {
    return fw::ReadParam("Kur", "TCMB Kur Sayfasi Adresi", "https://www.tcmb.gov.tr");
}

// 5 March 2024 gives "/kurlar/202403/05032024.xml", unless it is today. The leading slash is why
// the constructor cuts one from the end of the base address.
QString CentralBankClient::pathFor(const QDate& date, const QDate& today) {
    if (date == today)
        return QStringLiteral("/kurlar/today.xml");
    return "/kurlar/" + date.toString("yyyyMM") + "/" + date.toString("ddMMyyyy") + ".xml";
}

void CentralBankClient::fetch(const QDate& date, const QDate& today) {
    abort();
    const QString address = addressFor(date, today);
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Accept", "text/html, */*");
    request.setTransferTimeout(m_timeout);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply.data(), address] {
        reply->deleteLater();
        if (reply != m_reply)
            return; // a newer request replaced this one
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            // An expired transfer timeout arrives as OperationCanceledError. Replies cancelled by
            // abort() do not get this far, so the text can speak of a timeout.
            const QString why = reply->error() == QNetworkReply::OperationCanceledError
                                    ? QStringLiteral("zaman aşımı")
                                    : (status >= 400 ? QString("HTTP %1").arg(status) : reply->errorString());
            emit failed("Kur sayfası alınamadı (" + address + "): " + why);
            return;
        }
        emit fetched(reply->readAll());
    });
}

void CentralBankClient::abort() {
    if (m_reply) {
        QNetworkReply* old = m_reply;
        // Cleared before the reply is aborted, because abort() emits finished at once; the handler
        // then sees that the reply is no longer current and emits neither signal.
        m_reply = nullptr;
        old->abort();
    }
}

bool CentralBankClient::fetchAndWait(const QDate& date, const QDate& today, QByteArray* page,
                                     QString* error) {
    QEventLoop loop;
    bool ok = false;
    auto a = connect(this, &CentralBankClient::fetched, &loop, [&](const QByteArray& body) {
        *page = body;
        ok = true;
        loop.quit();
    });
    auto b = connect(this, &CentralBankClient::failed, &loop, [&](const QString& message) {
        *error = message;
        loop.quit();
    });
    // Started after both connections are made, so no outcome is missed. The page is written on
    // success alone, the error on failure alone.
    fetch(date, today);
    loop.exec();
    disconnect(a);
    disconnect(b);
    return ok;
}

} // namespace settlement
