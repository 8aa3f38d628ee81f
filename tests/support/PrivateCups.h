#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A CUPS scheduler of the test's own, on a Unix socket in a temporary folder;
// CUPS_SERVER points this process's printing at it. Queues send raw to a URI.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    bool started() const { return m_started; }
    QString why() const { return m_why; }
    bool addQueue(const QString& name, const QString& uri);

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    bool m_started = false;
    QString m_why;
};

} // namespace testsupport
