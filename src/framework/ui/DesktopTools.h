#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace fwui {

// The desktop's own programs, started with an argument list and never through a shell.
class DesktopTools {
public:
    // Opens a file in the desktop's text editor; false when none could be started.
    static bool openInTextEditor(const QString& fileName);
    // Starts a calculator; false when none is installed.
    static bool openCalculator();

    // How a program is started (detached); tests put their own here to see what would run.
    static std::function<bool(const QString& program, const QStringList& arguments)> Start;
};

} // namespace fwui
