#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // Any command may print a banded check or report, painted with the graphical classes: without a
    // display they paint offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The runtime folder Qt would fall back to (and warn about on every run): this user's own.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + "/runtime-" + QString::number(getuid());
        if (QDir().mkpath(runtime) &&
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("duvoctl");
    cli::CommandLine commandLine;
    return commandLine.run(QCoreApplication::arguments());
}
