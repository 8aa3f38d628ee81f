/*
 * Shows the X report as text and is the place from which it is printed or saved and the Z report
 * is run. The first showing calls build, which asks for the password, fills m_lines and MX1, and
 * switches on the commands that depend on it. Printing and viewing take the text standing in MX1,
 * while saving takes m_lines. The static open and openSaved are the ways in, for a live report and
 * for a saved file.
 */
#include "TFXRaporu.h"

#include "DirectPrinter.h"
#include "Errors.h"
#include "Guarded.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PosContext.h"
#include "ReportMail.h"
#include "ShowModalForm.h"
#include "TFCikti.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"
#include "TouchWidgets.h"
#include "UserInterface.h"
#include "ZReport.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace settlementui {

using fw::ReadParam;
using settlement::XReport;
using settlement::ZReport;

TFXRaporu::TFXRaporu(const XReport::Options& options, QWidget* parent) : QDialog(parent), m_options(options) {
    setObjectName("TFXRaporu");
    setWindowTitle(fw::Translate("X Raporu"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* actions = bar->addMenu("İşlemler");
    actions->setObjectName("IslemlerMenu");
    auto guarded = [this](QMenu* menu, const QString& caption, std::function<void()> run) {
        return menu->addAction(caption, this, [run] { fw::Guarded(run); });
    };
    guarded(actions, "X Raporu Ac", [this] { view(); });
    QAction* printAll = guarded(actions, "X Raporu Yazdır", [this] { print(false); });
    QAction* save = guarded(actions, "Dosyaya kaydet", [this] { saveToFile(); });
    QAction* z = guarded(actions, "Z Raporu Al", [this] { runZ(false); });
    actions->addAction("Kapat", this, &QDialog::reject);
    // Kept so that setCommandsEnabled can switch them together with the buttons; viewing and
    // closing stay available throughout.
    m_reportActions << printAll << save << z;
    layout->setMenuBar(bar);

    MX1 = new QPlainTextEdit(this);
    MX1->setObjectName("MX1");
    MX1->setReadOnly(true);
    MX1->setLineWrapMode(QPlainTextEdit::NoWrap);
    MX1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Replaces the text box's standard menu with the single entry below.
    MX1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MX1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName("MX1Menu");
        menu.addAction("Eski Z Raporu", this, [this] { fw::Guarded([this] { openOldZ(); }); });
        menu.exec(MX1->viewport()->mapToGlobal(at));
    });
    layout->addWidget(MX1, 1);
    auto* buttons = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> list{
        {"BtnXRaporu", "&X Raporu", [this] { build(); }},
        {"BtnYazdir", "&Yazdır", [this] { print(true); }},
        {"BtnZRaporu", "Z Raporu", [this] { runZ(true); }},
        {"BtnKapat", "&Kapat", [this] { reject(); }},
    };
    for (const auto& [name, caption, run] : list) {
        auto* b = fwui::touchButton(name, fw::Translate(caption), this);
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(420, 700);
    // Has to follow the creation of the buttons, since setCommandsEnabled finds them by name.
    setCommandsEnabled(false);
}

// The password is asked only for the report over all departments; the report of the current
// department opens directly, and build asks its own password later.
void TFXRaporu::open(bool allDepartments, QWidget* parent) {
    if (allDepartments && !fw::AskPassword("Genel X Raporuna Giriş"))
        return;
    XReport::Options options;
    options.allDepartments = allDepartments;
    options.department = pos::Pos().CurrentDepartment;
    {
        auto q = fw::FSDM->DB.exec("SELECT ADI FROM DEPART WHERE KODU=?", {options.department});
        // A department with no row in DEPART is shown by its code.
        options.departmentName = q.next() ? q.value(0).toString() : options.department;
    } // let go before the screen runs: the Z opens the connection anew
    fwui::ShowModalForm(new TFXRaporu(options, parent));
}

void TFXRaporu::openSaved(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, "Eski X Raporları", fw::InstallFolder::ensureFolder("ZRAP"), "Z Raporlari (*.ZRP *.zrp)");
    if (path.isEmpty())
        return;
    outputui::TFCikti viewer(XReport::load(path), parent);
    viewer.setWindowTitle(QFileInfo(path).fileName());
    viewer.exec();
}

// Looks the button up by the object name given in the constructor's list, so a name changed there
// must be changed in setCommandsEnabled too.
QPushButton* TFXRaporu::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void TFXRaporu::setCommandsEnabled(bool on) {
    // Printing, saving and the Z follow the X report's password.
    for (QAction* a : m_reportActions)
        a->setEnabled(on);
    button("BtnYazdir")->setEnabled(on);
    button("BtnZRaporu")->setEnabled(on);
}

void TFXRaporu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_built) {
        // Set before build runs, so showing the window again does not ask for the password a
        // second time, even if the first prompt was cancelled. The &X Raporu button can still
        // start build again.
        m_built = true;
        fw::Guarded([this] { build(); }); // the report is built when the screen shows
    }
}

void TFXRaporu::build() {
    // The old report is cleared and the commands are switched off before the prompt, so cancelling
    // leaves an empty screen with nothing to print.
    MX1->clear();
    m_lines.clear();
    setCommandsEnabled(false);
    QString typed;
    if (!fw::CurrentUserInterface().inputQuery("Şifre", "X Raporu Şifresini Giriniz", typed, true))
        return;
    m_options.receiptedOnly = XReport::receiptedOnlyFor(typed); // "Yetkiniz Yok" leaves the commands off
    setCommandsEnabled(true);
    m_lines = XReport::build(m_options);
    MX1->setPlainText(m_lines.join('\n'));
    MX1->moveCursor(QTextCursor::Start);
}

// The button passes true and the menu false. With true, the parameter decides: unless it is "0",
// the lines go straight to the chosen printer, and choosing none prints nothing. Every other case
// prints through the graphic viewer.
void TFXRaporu::print(bool asSet) {
    const QStringList lines = MX1->toPlainText().split('\n');
    if (asSet && ReadParam("XRaporu", "X Raporunda Dos Çıktısı Kullan", "1") != "0") {
        const QString printer = output::ResolvePrinter({}); // the person picks it
        if (!printer.isEmpty())
            output::DirectPrinter::DirectPrint(lines, {}, {}, printer);
        return;
    }
    outputui::TFCikti desktop(lines, this);
    desktop.setWindowTitle("X RAPORU");
    desktop.printGraphic();
}

void TFXRaporu::view() {
    outputui::TFCikti viewer(MX1->toPlainText().split('\n'), this);
    viewer.setWindowTitle("X Raporu");
    viewer.exec();
}

void TFXRaporu::openOldZ() {
    QString typed;
    // Cancelling and a wrong password end the same way, silently and with the text on the screen
    // unchanged.
    if (!fw::CurrentUserInterface().inputQuery("Şifre", "Eski Z Raporları Şifresini Giriniz", typed, true) ||
        !fw::NamedPasswords::matches("Sistem", "Eski Z Raporları Şifresi", typed))
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, "Eski Z Raporu", fw::InstallFolder::ensureFolder("ZRAP"), "Z Raporlari (*.ZRP *.zrp)");
    if (path.isEmpty())
        return;
    MX1->setPlainText(XReport::load(path).join('\n'));
    MX1->moveCursor(QTextCursor::Start);
}

void TFXRaporu::runZ(bool checkTables) {
    // The steps show in a window that keeps painting while the Z works on the GUI thread.
    QDialog progress(this);
    progress.setObjectName("ZProgress");
    progress.setWindowTitle("Z Raporu");
    auto* layout = new QVBoxLayout(&progress);
    auto* label = new QLabel(&progress);
    label->setObjectName("ZStep");
    auto* bar = new QProgressBar(&progress);
    layout->addWidget(label);
    layout->addWidget(bar);
    progress.resize(360, 90);
    bool waiting = false;
    // Restores the cursor on every way out, including an exception from the Z, but only if it was
    // changed. An override cursor is stacked by Qt and would otherwise stay on the whole
    // application.
    const auto restore = qScopeGuard([&waiting] {
        if (waiting)
            QGuiApplication::restoreOverrideCursor();
    });
    constexpr int kWork = 3; // from the report on: the questions are behind, the work begins
    const auto done = ZReport::run(
        m_options,
        [&](const QString& step, int k, int n) {
            // Steps 0 to 2 show nothing, so no wait cursor or progress window gets in the way of
            // the questions; step 3 is the first to open the window.
            if (k < kWork)
                return;
            if (!waiting) {
                waiting = true;
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                progress.show();
                // The only round of the event loop: inside the transaction no timer of the main screen may
                // write on this connection, so the window is painted directly from then on.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            label->setText(step);
            bar->setRange(0, n);
            bar->setValue(k);
            // repaint draws at once without going through the event loop, whereas update would
            // wait for a round of events that does not come during the work.
            progress.repaint();
        },
        checkTables);
    progress.hide();
    // An empty result or an empty mailFile means there is nothing to send.
    if (done && !done->mailFile.isEmpty())
        settlement::ReportMail::sendInBackground(
            settlement::ReportMail::prepare(done->mailFile, done->reportDate), qApp,
            [](const QString& error) {
                if (error.isEmpty())
                    fw::ShowInfo("Gönderildi...");
                else
                    fw::ShowError(error);
            });
}

// Writes the last X report built, not the text in MX1, which may be showing an old Z. Before a
// report is built there are no lines and nothing is written.
void TFXRaporu::saveToFile() {
    if (m_lines.isEmpty())
        return;
    fw::ShowInfo("Rapor Kaydedildi : " + XReport::save(m_lines, m_options));
}

} // namespace settlementui
