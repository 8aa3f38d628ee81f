#include "DesktopTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace fwui {

std::function<bool(const QString&, const QStringList&)> DesktopTools::Start =
    [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };

namespace {

bool startFirst(std::initializer_list<const char*> programs, const QStringList& arguments) {
    for (const char* program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return DesktopTools::Start(path, arguments);
    }
    return false;
}

} // namespace

bool DesktopTools::openInTextEditor(const QString& fileName) {
    // A text editor by name first: the desktop's choice for a file ending in .Rpf may be anything.
    return startFirst({"gnome-text-editor", "gedit", "mousepad", "pluma", "xed", "kate", "kwrite",
                       "featherpad", "leafpad", "xdg-open"},
                      {fileName});
}

bool DesktopTools::openCalculator() {
    return startFirst({"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}, {});
}

} // namespace fwui
