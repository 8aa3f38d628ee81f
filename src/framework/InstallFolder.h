#pragma once

#include <QString>

namespace fw {

// Files of the installation folder. Stored paths use "\" as the Windows program
// did; they are read with "/" and an existing file is found whatever the case of
// its name, so "ADISYON.RPF" and "Adisyon.Rpf" are the same file.
class InstallFolder {
public:
    // The folder chosen by --home, DUVO_HOME or the current directory.
    static QString choose(const QString& homeOption);

    // Files this process creates from now on (the database, Database.Ini, the
    // error log, traces and print files) are readable by their owner only: the
    // database holds password hashes and card codes. When the installation
    // folder is shared with a group (set-group-ID folder), the group may read them.
    static void restrictNewFiles(const QString& folder);

    // Absolute path of `relative` under the installation folder: each existing
    // part is matched case-insensitively, missing parts keep the given spelling.
    static QString path(const QString& relative);
    static QString pathUnder(const QString& folder, const QString& relative);

    // Creates the sub-folder when missing; returns its absolute path.
    static QString ensureFolder(const QString& relative);

    // A name that goes into a path (computer name, department or company code)
    // must not climb out of its folder.
    static bool isSafeName(const QString& name);
};

} // namespace fw
