#pragma once

#include <QString>

namespace fwui {

// The desktop's own programs, started with an argument list and never through a shell.
class DesktopTools {
public:
    // Opens a file in the desktop's text editor; false when none could be started.
    static bool openInTextEditor(const QString& fileName);
    // Starts a calculator; false when none is installed.
    static bool openCalculator();
};

} // namespace fwui
