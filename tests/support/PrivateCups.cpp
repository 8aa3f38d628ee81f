/*
 * Runs a separate CUPS scheduler with its configuration, spool and logs under one directory, so
 * tests can print without the system's queues. The constructor writes the configuration, starts
 * cupsd, waits for its socket and then points CUPS_SERVER at it; an early return leaves the reason
 * in m_why. That variable is shared by the whole process, so only one instance should live at a
 * time.
 */
#include "PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace testsupport {

namespace {
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}
} // namespace

PrivateCups::PrivateCups() {
    const QString d = m_dir.path();
    // Qt permission flags are hexadecimal digits for owner, user, group and other, not octal: this
    // is rwx, rwx, r-x, r-x.
    QFile::setPermissions(d, QFileDevice::Permissions(0x7755));
    for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) {
        QDir(d).mkpath(sub);
        // The backends run as the scheduler's own user.
        QFile::setPermissions(d + "/" + sub, QFileDevice::Permissions(0x7777));
    }
    writeFile(d + "/cupsd.conf", "Listen " + d +
                                     "/cups.sock\nLogLevel warn\n<Location />\n  Order allow,deny\n"
                                     "  Allow all\n</Location>\n");
    writeFile(d + "/cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                          "/cache\nStateDir " + d + "/state\nTempDir " + d +
                                          "/tmp\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                          "/log/access_log\nPageLog " + d + "/log/page_log\n");
    // With -f cupsd stays in the foreground, so m_cupsd remains the handle that the destructor
    // terminates.
    m_cupsd.start("/usr/sbin/cupsd", {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
    if (!m_cupsd.waitForStarted(5000)) {
        m_why = "cupsd did not start";
        return;
    }
    // A started process is not yet listening, so the socket file is polled for up to 100 × 50 ms,
    // about 5 seconds.
    for (int i = 0; i < 100 && !QFileInfo::exists(d + "/cups.sock"); ++i)
        QThread::msleep(50);
    if (!QFileInfo::exists(d + "/cups.sock")) {
        m_why = "cupsd opened no socket";
        return;
    }
    qputenv("CUPS_SERVER", (d + "/cups.sock").toUtf8());
    m_started = true;
}

PrivateCups::~PrivateCups() {
    m_cupsd.terminate();
    m_cupsd.waitForFinished(5000);
    qunsetenv("CUPS_SERVER");
}

bool PrivateCups::addQueue(const QString& name, const QString& uri) {
    QProcess lpadmin;
    // lpadmin inherits CUPS_SERVER and so reaches this scheduler. Placed after -p, -E enables the
    // queue and lets it accept jobs.
    lpadmin.start("/usr/sbin/lpadmin", {"-p", name, "-E", "-v", uri});
    return lpadmin.waitForFinished(15000) && lpadmin.exitCode() == 0;
}

} // namespace testsupport
