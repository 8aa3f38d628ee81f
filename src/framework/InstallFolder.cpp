/*
 * Turns stored relative paths into absolute ones by walking the disk one part at a time below a
 * root folder. path() and ensureFolder() both use App().ProgramFolder as that root, so it has to
 * be set first; while it is empty the current directory stands in. Choosing the root and setting
 * the creation mask for the process are separate steps that leave ProgramFolder untouched.
 */
#include "InstallFolder.h"

#include <sys/stat.h>

#include "AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fw {

QString InstallFolder::choose(const QString& homeOption) {
    if (!homeOption.isEmpty())
        return QDir(homeOption).absolutePath();
    const QString env = qEnvironmentVariable("DUVO_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir::currentPath();
}

void InstallFolder::restrictNewFiles(const QString& folder) {
    struct stat st {};
    // A folder that cannot be examined counts as not shared, so the stricter mask 077 applies.
    const bool groupShared =
        ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID) != 0;
    ::umask(groupShared ? 027 : 077);
}

QString InstallFolder::path(const QString& relative) {
    return pathUnder(App().ProgramFolder, relative);
}

QString InstallFolder::pathUnder(const QString& folder, const QString& relative) {
    QString rel = relative;
    rel.replace('\\', '/');
    // An absolute path leaves `folder` unused and skips the case matching.
    if (QDir::isAbsolutePath(rel))
        return QDir::cleanPath(rel);
    QString current = folder.isEmpty() ? QDir::currentPath() : folder;
    const QStringList parts = rel.split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QDir dir(current);
        QString found = part;
        // The folder is listed only when the exact spelling is missing, so an exact match wins
        // over a name differing in case.
        if (!QFileInfo::exists(dir.filePath(part)) && dir.exists()) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        current = dir.filePath(found);
    }
    return QDir::cleanPath(current);
}

QString InstallFolder::ensureFolder(const QString& relative) {
    const QString p = path(relative);
    QDir().mkpath(p);
    return p;
}

bool InstallFolder::isSafeName(const QString& name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && !name.contains("..") &&
           !name.contains(QChar(0));
}

} // namespace fw
