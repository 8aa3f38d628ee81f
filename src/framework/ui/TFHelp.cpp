/*
 * Edits two text files per form, the help and the users' notes, each loaded whole into its own tab
 * and written back whole. The button saves both after one question. Closing offers to save only
 * the notes, so changes to the help text are kept only through save().
 */
#include "TFHelp.h"

#include "InstallFolder.h"
#include "Messages.h"

#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fwui {

namespace {

// A missing or unreadable file gives an empty text, so a form without help opens with a blank
// page.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// QSaveFile writes to a temporary file and replaces the target in commit(), so a write that breaks
// off leaves the old text in place.
void writeText(const QString& path, const QString& text) {
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text.toUtf8());
        f.commit();
    }
}

} // namespace

TFHelp::TFHelp(const QString& formName, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Yardım : " + formName);
    resize(700, 520);
    const QString folder = fw::InstallFolder::ensureFolder("Help");
    // The form name becomes a file name, so one that isSafeName() refuses falls back to the shared
    // Genel. A form Satis gets Help/Satis and Help/SatisEk.
    const QString name = fw::InstallFolder::isSafeName(formName) ? formName : QStringLiteral("Genel");
    m_helpFile = fw::InstallFolder::pathUnder(folder, name);
    m_notesFile = fw::InstallFolder::pathUnder(folder, name + "Ek");

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    auto* tabs = new QTabWidget(this);
    m_help = new QPlainTextEdit(readText(m_helpFile));
    m_help->setObjectName("help");
    m_help->setReadOnly(true);
    m_notes = new QPlainTextEdit(readText(m_notesFile));
    m_notes->setObjectName("notes");
    // reject() relies on this flag, so the text just loaded must not count as a change.
    m_notes->document()->setModified(false);
    tabs->addTab(m_help, "Yardım");
    tabs->addTab(m_notes, "Kullanıcı Notları");
    layout->addWidget(tabs);
    menu->addAction("Yazılabilir Yap", this, [this] { m_help->setReadOnly(false); });
    auto* saveButton = new QPushButton("Kaydet");
    layout->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &TFHelp::save);
}

void TFHelp::showFor(const QString& formName, QWidget* parent) {
    TFHelp help(formName, parent);
    help.exec();
}

void TFHelp::save() {
    if (!fw::AskYesNo("Değişiklikler Kaydedilecektir; Emin misiniz ?"))
        return;
    writeText(m_helpFile, m_help->toPlainText());
    writeText(m_notesFile, m_notes->toPlainText());
    // With the flags cleared, closing after a save does not ask about the notes again.
    m_notes->document()->setModified(false);
    m_help->document()->setModified(false);
}

// Answering no drops the changed notes but still closes the dialog.
void TFHelp::reject() {
    if (m_notes->document()->isModified() &&
        fw::AskYesNo("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?"))
        writeText(m_notesFile, m_notes->toPlainText());
    QDialog::reject();
}

} // namespace fwui
