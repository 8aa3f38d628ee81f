#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>

namespace testsupport {

// An HTTP server on 127.0.0.1 for tests: answers GET requests from a table of
// paths and bodies (404 for anything else) and records every path asked for.
class FakeHttpServer : public QTcpServer {
    Q_OBJECT
public:
    FakeHttpServer();
    QString address() const { return QString("http://127.0.0.1:%1").arg(serverPort()); }
    void serve(const QString& path, const QByteArray& body, const QByteArray& type = "application/xml");
    void serveFile(const QString& path, const QString& file);
    const QStringList& requested() const { return m_requested; }
    QList<QByteArray> acceptHeaders;

private:
    void answer(class QTcpSocket* socket);
    QMap<QString, std::pair<QByteArray, QByteArray>> m_bodies;
    QStringList m_requested;
};

} // namespace testsupport
