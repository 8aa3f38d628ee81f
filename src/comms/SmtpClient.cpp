/*
 * Sends a finished message through libcurl in one blocking call. send checks host and recipient,
 * sets up a curl handle, performs the transfer and turns the result code into a Turkish text, or
 * an empty one on success. While the transfer runs, libcurl pulls the message through readBody,
 * which keeps its position in an Upload on send's stack.
 */
#include "SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace comms {

namespace {

// Points at the caller's bytes without copying them, so the message must outlive the transfer.
struct Upload {
    const QByteArray* data;
    qsizetype at = 0;
};

// Each call hands over what fits and moves on: 100000 bytes through a 65536 byte buffer go as
// 65536, then 34464, then 0, which tells libcurl that the data has ended.
size_t readBody(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const size_t left = size_t(up->data->size() - up->at);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, up->data->constData() + up->at, n);
    up->at += qsizetype(n);
    return n;
}

} // namespace

QString SmtpClient::send(const Settings& s, const QString& from, const QString& to,
                         const QByteArray& message) {
    // The global setup belongs before any other libcurl call and runs once per process, also when
    // several threads send at the same time.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (s.host.trimmed().isEmpty())
        return "Posta sunucusu tanımlı değil (Smtp Server Adres).";
    if (to.trimmed().isEmpty())
        return "Alıcı adresi tanımlı değil (Mail Gonderilecek Adres).";

    CURL* curl = curl_easy_init();
    if (!curl)
        return "Posta gönderilemedi: libcurl başlatılamadı.";
    // Port 465 speaks TLS from the first byte; every other port starts plain and asks for STARTTLS.
    const QByteArray url =
        QString("%1://%2:%3").arg(s.port == 465 ? "smtps" : "smtp", s.host.trimmed()).arg(s.port).toUtf8();
    const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8(), ca = s.caFile.toUtf8();
    const QByteArray sender = "<" + from.trimmed().toUtf8() + ">",
                     recipient = "<" + to.trimmed().toUtf8() + ">";
    // libcurl keeps only the addresses of this buffer, the upload state and the recipient list, so
    // all three have to last until the transfer is over.
    char error[CURL_ERROR_SIZE] = {0};
    Upload upload{&message};
    curl_slist* recipients = curl_slist_append(nullptr, recipient.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which do not suit a call made on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(s.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(s.timeoutMs));
    // A login goes only into an encrypted session; no login: encrypted when the server can.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(s.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names this host; the option before it checks only
    // who issued it.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));

    const CURLcode rc = curl_easy_perform(curl);
    // Cleaning up the handle does not free the recipient list, so it is freed separately, and both
    // go before the result is looked at.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return {};
    // Some failures leave the error buffer empty; the general text for the code then stands in.
    const QString why = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return "Posta sunucusu zamanında yanıt vermedi: " + why;
    case CURLE_USE_SSL_FAILED:
        return "Posta sunucusu şifreli bağlantı (STARTTLS) sunmuyor; şifre gönderilmedi: " + why;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return "Posta sunucusunun sertifikası doğrulanamadı: " + why;
    case CURLE_LOGIN_DENIED:
        return "Posta sunucusu kullanıcı adını ya da şifreyi kabul etmedi.";
    default:
        return "Posta gönderilemedi: " + why;
    }
}

} // namespace comms
