#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Folders of input and expected output under tests/golden/. A slip that differs from its
// expected file is written beside the test as NAME.actual; DUVO_UPDATE_GOLDEN=1 rewrites the
// expected files instead (read the diff before committing them).
class GoldenFiles {
public:
    explicit GoldenFiles(const QString& folder);
    QString path(const QString& name) const;
    QByteArray read(const QString& name) const;
    // Empty when `actual` is the expected file's bytes, else what differs.
    QString compare(const QString& name, const QByteArray& actual) const;

private:
    QString m_folder;
};

} // namespace testsupport
