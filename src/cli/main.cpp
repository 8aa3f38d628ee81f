#include "CommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("duvoctl");
    cli::CommandLine commandLine;
    return commandLine.run(QCoreApplication::arguments());
}
