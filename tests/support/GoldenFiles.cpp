/*
 * Compares produced bytes with stored expected files, or overwrites those files when the
 * environment asks for it. The result is a message for the test to show, empty on success, while a
 * missing expected file ends the whole process through read.
 */
#include "GoldenFiles.h"

#include <QDir>
#include <QFile>

namespace testsupport {

GoldenFiles::GoldenFiles(const QString& folder) : m_folder(QStringLiteral(DUVO_GOLDEN_DIR) + "/" + folder) {}

QString GoldenFiles::path(const QString& name) const {
    return m_folder + "/" + name;
}

QByteArray GoldenFiles::read(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(path(name)));
    return file.readAll();
}

QString GoldenFiles::compare(const QString& name, const QByteArray& actual) const {
    // Checked before read, so a golden file that does not exist yet can be created this way.
    if (qEnvironmentVariableIntValue("DUVO_UPDATE_GOLDEN") == 1) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(actual) != actual.size())
            return "cannot write " + path(name);
        return {};
    }
    const QByteArray expected = read(name);
    if (expected == actual)
        return {};
    // Finds the first differing offset, counted from 0: "abc" against "abd" gives 2. When one is a
    // prefix of the other, it is the shorter length.
    int at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    QFile out(QDir::current().filePath(name + ".actual"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual);
    return QString("%1 differs from byte %2 (expected %3 bytes, got %4; written to %5)")
        .arg(path(name))
        .arg(at)
        .arg(expected.size())
        .arg(actual.size())
        .arg(out.fileName());
}

} // namespace testsupport
