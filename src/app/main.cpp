#include "AppContext.h"
#include "FormTables.h"
#include "FrameworkTables.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "PosTables.h"
#include "QtTranslations.h"
#include "TFCikti.h"
#include "TFDM.h"
#include "TFDYSec.h"
#include "TFLogin.h"
#include "TFMain.h"
#include "TFSDM.h"
#include "TemplateState.h"
#include "WidgetUserInterface.h"

#include <QApplication>

namespace {

// Options of the program itself; everything else is the database choice
// (an embedded file, or database, server, login, password).
QStringList programOptions(const QStringList& arguments, QString* home) {
    QStringList rest;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--home" && i + 1 < arguments.size())
            *home = arguments[++i];
        else if (!arguments[i].startsWith("-"))
            rest << arguments[i];
    }
    return rest;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("DUVO");
    QApplication::setApplicationDisplayName("DUVO");

    QString home;
    const QStringList databaseArguments = programOptions(QApplication::arguments(), &home);
    fw::App().ProgramFolder = fw::InstallFolder::choose(home);
    fw::InstallFolder::restrictNewFiles(fw::App().ProgramFolder);
    fw::registerFrameworkTables();
    pos::registerPosTables();
    forms::registerFormTables();

    // Message boxes and dialog buttons big enough for a finger, as everything else on the touch screen.
    application.setStyleSheet(
        "QMessageBox QPushButton, QDialogButtonBox QPushButton, QInputDialog QPushButton "
        "{ min-height: 48px; min-width: 110px; }");
    fwui::installQtTranslations();
    fwui::WidgetUserInterface ui;
    fw::SetUserInterface(&ui);
    fwui::TFDYSec::install();
    fwui::TFLogin::install();
    outputui::TFCikti::install();

    // The fixed order: the framework data module, the POS data module, the main screen.
    fw::TFSDM fsdm(databaseArguments);
    fsdm.DataModuleCreate();
    output::initialiseTemplates();

    if (fw::App().QuitRequested) {
        fw::SetUserInterface(nullptr);
        return 0;
    }
    if (!fw::App().DatabaseReady) {
        fw::ShowMessage("Veritabanı seçilmedi ya da açılamadı; program kapanıyor.");
        fw::SetUserInterface(nullptr);
        return 1;
    }
    pos::TFDM fdm;
    posui::TFMain FMain;
    FMain.showOnScreen();
    fsdm.ShowLoginStatus();
    if (!FMain.FormShow() || fw::App().QuitRequested) {
        fw::SetUserInterface(nullptr);
        return fw::App().QuitRequested ? 0 : 1;
    }
    const int result = application.exec();
    fw::SetUserInterface(nullptr);
    return result;
}
