#pragma once

#include <QStringList>

namespace fw {

// A pick list kept as a text file beside the program, one entry a line; a missing or unreadable file is
// written from the built-in list, which is used this time.
class ChoiceFile {
public:
    static QStringList load(const QString& fileName, const QStringList& builtIn);
};

} // namespace fw
