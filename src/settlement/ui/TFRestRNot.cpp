/*
 * Shows one text file in an editor, loading it whenever the dialog is shown and writing it back on
 * request.
 */
#include "TFRestRNot.h"

#include "CodePage.h"
#include "Errors.h"
#include "Guarded.h"
#include "InstallFolder.h"
#include "TouchButtons.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

namespace settlementui {

namespace {
const char* const FileName = "RezNot.Txt";
}

TFRestRNot::TFRestRNot(QWidget* parent) : QDialog(parent) {
    setObjectName("FRestRNot");
    setWindowTitle("Notlar");
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName("Memo1");
    layout->addWidget(m_memo, 1);
    layout->addLayout(
        fwui::TouchButtons::row(this, {{"&Kaydet", [this] { save(); }}, {"Kapa&t", [this] { close(); }}}));
}

void TFRestRNot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Guarded here because an exception must not escape from a Qt event handler.
    fw::Guarded([this] { load(); });
}

void TFRestRNot::load() {
    QFile file(fw::InstallFolder::path(FileName));
    m_memo->setPlainText(file.open(QIODevice::ReadOnly) ? fw::CodePage::decodeText(file.readAll())
                                                        : QString());
}

void TFRestRNot::save() {
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // write leaves the earlier notes intact. The conditions run in order, and the first to fail
    // ends in the error below.
    QSaveFile file(fw::InstallFolder::path(FileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(m_memo->toPlainText().toUtf8()) < 0 || !file.commit())
        throw fw::ValidationError("Notlar kaydedilemedi: " + file.errorString());
}

} // namespace settlementui
