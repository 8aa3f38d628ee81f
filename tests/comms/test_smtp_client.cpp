// Mail over SMTP against a scripted peer on loopback: the login only inside TLS with the certificate
// checked, the envelope and the message's exact bytes; a peer without STARTTLS, a silent one and one whose
// certificate nobody trusts never see the password, and the failure comes back.
#include "FakeSmtpServer.h"
#include "MimeMessage.h"
#include "SmtpClient.h"

#include <QThread>
#include <QtTest>

using comms::MimeMessage;
using comms::SmtpClient;
using testsupport::FakeSmtpServer;

namespace {

// Builds one fixed mail, checks its bytes, then sends it through SmtpClient to a FakeSmtpServer
// that records the commands, the password and the data it receives. sendTo runs the client on a
// worker thread while the test's event loop serves the peer, and returns the client's outcome:
// empty for success, otherwise the reason for the failure. The same certificate file is the peer's
// own and the client's trusted one, so clearing caFile is enough to withdraw the trust.
const QString kCert = QStringLiteral(DUVO_SMTP_FIXTURES "/loopback-test-cert.pem");
const QString kKey = QStringLiteral(DUVO_SMTP_FIXTURES "/loopback-test-key.pem");

MimeMessage report() {
    MimeMessage m;
    m.fromAddress = "kasa@otel.test";
    m.fromName = "Morvane Z Raporu";
    m.to = "muhasebe@otel.test";
    m.subject = "13.12.2026 Günsonu Raporu";
    m.body = "Rapor ektedir.\r\nRapor ektedir.\r\n";
    m.attachmentName = "0114122026011530.ZRP.txt";
    // Bytes in iso-8859-9, \xDD and \xFE among them, and a line starting with a dot: the
    // attachment must come back from base64 exactly like this.
    m.attachment = QByteArray("KRED\xDD KARTI\r\n.nokta ile ba\xFElayan\r\n");
    // The offset is fixed at 3 hours, so the Date header reads +0300 whatever the machine's time
    // zone.
    m.date = QDateTime(QDate(2026, 12, 14), QTime(1, 15, 30), QTimeZone(3 * 3600));
    // A fixed boundary lets the test compare the whole message head literally.
    m.boundary = "=_sinir";
    return m;
}

// Sends off the event loop, which the peer needs meanwhile.
QString sendTo(FakeSmtpServer& server, const SmtpClient::Settings& base, const QByteArray& bytes) {
    SmtpClient::Settings s = base;
    s.host = "127.0.0.1";
    s.port = server.serverPort();
    QString outcome;
    bool done = false;
    // The lambda holds references to s, bytes and outcome, so this function must not return before
    // the thread has ended.
    QThread* thread = QThread::create(
        [&] { outcome = SmtpClient::send(s, "kasa@otel.test", "muhasebe@otel.test", bytes); });
    QObject::connect(thread, &QThread::finished, [&done] { done = true; });
    thread->start();
    // Waiting this way keeps the event loop running, so the peer can answer. The 60 seconds leave
    // ample room above the 3000 ms timeout set in login().
    if (!QTest::qWaitFor([&done] { return done; }, 60000))
        qWarning("the mail did not end in time");
    // Blocks until the thread has ended, even after the warning; only then may it be deleted and
    // outcome be read.
    thread->wait();
    delete thread;
    return outcome;
}

SmtpClient::Settings login() {
    SmtpClient::Settings s;
    s.user = "kasa";
    s.password = "g1zli!";
    s.caFile = kCert;
    // Short, so that the row with the silent peer fails after seconds.
    s.timeoutMs = 3000;
    return s;
}

} // namespace

class TestSmtpClient : public QObject {
    Q_OBJECT
private slots:
    void messageBytes() {
        const QByteArray m = report().toBytes();
        // Everything up to the blank line before the attachment's base64 text. The subject is
        // encoded from its iso-8859-9 bytes, with ü as the single byte \xFC.
        const QByteArray head =
            "From: \"Morvane Z Raporu\" <kasa@otel.test>\r\n"
            "To: <muhasebe@otel.test>\r\n"
            "Subject: =?iso-8859-9?B?" +
            QByteArray("13.12.2026 G\xFCnsonu Raporu").toBase64() +
            "?=\r\n"
            "Date: Mon, 14 Dec 2026 01:15:30 +0300\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=\"=_sinir\"\r\n"
            "\r\n"
            "--=_sinir\r\n"
            "Content-Type: text/plain; charset=\"iso-8859-9\"\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "\r\n"
            "Rapor ektedir.\r\nRapor ektedir.\r\n"
            "--=_sinir\r\n"
            "Content-Type: text/plain; charset=\"iso-8859-9\"; name=\"0114122026011530.ZRP.txt\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename=\"0114122026011530.ZRP.txt\"\r\n"
            "\r\n";
        QCOMPARE(m.left(head.size()), head);
        QVERIFY(m.endsWith("\r\n--=_sinir--\r\n"));
        // What lies between the head and the closing boundary is the encoded attachment. Its line
        // breaks are removed before decoding, so the test does not fix where the lines are
        // wrapped.
        const QByteArray encoded =
            m.mid(head.size(), m.size() - head.size() - QByteArray("\r\n--=_sinir--\r\n").size());
        QCOMPARE(QByteArray::fromBase64(QByteArray(encoded).replace("\r\n", "")), report().attachment);
    }

    void sendsInsideStartTls() {
        FakeSmtpServer server(FakeSmtpServer::Mode::StartTls, kCert, kKey);
        const QByteArray bytes = report().toBytes();
        QCOMPARE(sendTo(server, login(), bytes), QString());
        const int tls = server.indexOf("STARTTLS"), auth = server.indexOf("AUTH");
        // indexOf gives -1 for a command that never came, so this proves both that the two are
        // present and that AUTH came after STARTTLS.
        QVERIFY(tls >= 0 && auth > tls);
        for (const QByteArray verb : {"AUTH", "MAIL", "RCPT", "DATA"})
            QVERIFY2(server.commands[server.indexOf(verb)].encrypted, verb.constData());
        // The expected command is 26 bytes long. Taking up to 27 shows one more byte if anything
        // follows the address, so a parameter after it would fail the comparison.
        QCOMPARE(server.commands[server.indexOf("MAIL")].line.left(27),
                 QByteArray("MAIL FROM:<kasa@otel.test>"));
        QCOMPARE(server.commands[server.indexOf("RCPT")].line, QByteArray("RCPT TO:<muhasebe@otel.test>"));
        QCOMPARE(server.password, QByteArray("g1zli!"));
        QCOMPARE(server.data, bytes);
    }

    void refusedWithoutThePassword_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("reason");
        // Each row gives the peer's mode, the trusted certificate file and a fragment that the
        // returned error text must contain.
        QTest::newRow("no STARTTLS") << int(FakeSmtpServer::Mode::PlainOnly) << kCert << "STARTTLS";
        QTest::newRow("never answers") << int(FakeSmtpServer::Mode::Silent) << kCert << "zamanında";
        // This peer does offer STARTTLS; only the empty caFile differs from the successful send.
        QTest::newRow("certificate not trusted")
            << int(FakeSmtpServer::Mode::StartTls) << QString() << "sertifika";
    }
    void refusedWithoutThePassword() {
        QFETCH(int, mode);
        QFETCH(QString, ca);
        QFETCH(QString, reason);
        FakeSmtpServer server(FakeSmtpServer::Mode(mode), kCert, kKey);
        SmtpClient::Settings s = login();
        s.caFile = ca;
        const QString outcome = sendTo(server, s, report().toBytes());
        QVERIFY2(outcome.contains(reason), qPrintable(outcome));
        // One connection means that the client did not try again after the failure.
        QCOMPARE(server.connections, 1);
        QCOMPARE(server.indexOf("AUTH"), -1);
        QVERIFY(server.password.isEmpty());
        QVERIFY(server.data.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSmtpClient)
#include "test_smtp_client.moc"
