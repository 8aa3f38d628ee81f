/*
 * Describes a connection target as text and splits a server field into host and port, with port 0
 * when none was given.
 */
#include "ConnectionTarget.h"

namespace fw {

QString ConnectionTarget::connectionString() const {
    if (!isValid())
        return {};
    if (engine == Engine::SQLite)
        return "Driver=QSQLITE;Data Source=" + file;
    QString server = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        server += ":" + QString::number(port);
    return "Driver=QPSQL;Data Source=" + server + ";Initial Catalog=" + database + ";User ID=" + user;
}

void ConnectionTarget::splitServer(const QString& server, QString* host, int* port) {
    const QString s = server.trimmed();
    const int colon = s.lastIndexOf(':');
    bool ok = false;
    // "pc1:5433" gives pc1 and 5433; in "pc1:abc" the part after the colon is no number, so the
    // whole text stays the host with port 0.
    const int p = colon > 0 ? s.mid(colon + 1).toInt(&ok) : 0;
    if (ok) {
        *host = s.left(colon);
        *port = p;
    } else {
        *host = s;
        *port = 0;
    }
}

} // namespace fw
