#include "BandedCommands.h"
#include "CommandLine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Pages are painted with the graphical classes; without a display they paint offscreen.
    std::unique_ptr<QCoreApplication> app;
    if (cli::paints(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName("duvoctl");
    cli::CommandLine commandLine;
    return commandLine.run(QCoreApplication::arguments());
}
