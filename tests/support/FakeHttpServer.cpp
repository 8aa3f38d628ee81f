/*
 * Collects each loopback request until its headers are complete, sends one canned response and
 * closes the connection. The path table filled by serve and serveFile is read only when a request
 * is answered, so a path must be registered before it is asked for. Everything runs from socket
 * signals and needs a running event loop.
 */
#include "FakeHttpServer.h"

#include <QFile>
#include <QTcpSocket>

namespace testsupport {

FakeHttpServer::FakeHttpServer() {
    // Port 0 lets the system pick a free port, which address() then reports.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void FakeHttpServer::serve(const QString& path, const QByteArray& body, const QByteArray& type) {
    m_bodies.insert(path, {body, type});
}

void FakeHttpServer::serveFile(const QString& path, const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    serve(path, f.readAll(), file.endsWith(".xml") ? "application/xml" : "text/plain; charset=utf-8");
}

void FakeHttpServer::answer(QTcpSocket* socket) {
    // A request can arrive in pieces, so the bytes so far stay on the socket itself, which keeps
    // parallel connections apart.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const int end = int(request.indexOf("\r\n\r\n"));
    if (end < 0)
        return; // headers not complete yet
    const QList<QByteArray> lines = request.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query is part of the key.
    const QString path = QString::fromUtf8(first.value(1));
    m_requested << path;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("accept:"))
            acceptHeaders << line.mid(7).trimmed();
    QByteArray response;
    if (m_bodies.contains(path)) {
        const auto& [body, type] = m_bodies[path];
        response = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                   "\r\nContent-Length: " + QByteArray::number(body.size()) +
                   "\r\nConnection: close\r\n\r\n" + body;
    } else {
        const QByteArray body = "not found";
        response = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nConnection: "
                   "close\r\n\r\n" +
                   body;
    }
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace testsupport
