/*
 * Answers the framework's requests for messages, questions and input with Qt dialogs that block
 * until they are closed. It therefore needs a running QApplication and must be called on its
 * thread. The status bar is held by a guarded pointer, which becomes null when the bar is
 * destroyed, so status text that arrives later is dropped.
 */
#include "WidgetUserInterface.h"

#include "BigMessageDialog.h"
#include "TFSifreGir.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>

namespace fwui {

namespace {
QString title() {
    // Read at each call, so a display name set later is still used.
    return QApplication::applicationDisplayName();
}
} // namespace

void WidgetUserInterface::showInfo(const QString& text) {
    QMessageBox::information(nullptr, title(), text);
}
void WidgetUserInterface::showWarning(const QString& text) {
    QMessageBox::warning(nullptr, title(), text);
}
void WidgetUserInterface::showError(const QString& text) {
    QMessageBox::critical(nullptr, title(), text);
}

void WidgetUserInterface::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok);
    box.exec();
}

bool WidgetUserInterface::askYesNo(const QString& text) {
    // Whatever is not Yes counts as a no, including closing the box with Escape.
    return QMessageBox::question(nullptr, title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

fw::UserInterface::Answer WidgetUserInterface::askYesNoCancel(const QString& text) {
    switch (QMessageBox::question(nullptr, title(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box without choosing lands here too.
    default:
        return Answer::Cancel;
    }
}

bool WidgetUserInterface::showBigMessage(const QString& text, bool withCancel, int fontSize,
                                         const QString& colour) {
    return BigMessageDialog::instance().ask(text, withCancel, fontSize, colour);
}

bool WidgetUserInterface::inputQuery(const QString& caption, const QString& prompt, QString& value,
                                     bool secret) {
    if (secret) {
        // The masked dialog starts empty: a `value` passed in is not shown, and it changes only on
        // acceptance.
        TFSifreGir dialog(caption, prompt);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.password();
        return true;
    }
    bool ok = false;
    const QString v = QInputDialog::getText(nullptr, caption, prompt,
                                            secret ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    // After a cancel the caller's `value` keeps what it held.
    if (ok)
        value = v;
    return ok;
}

void WidgetUserInterface::setStatusText(const QString& text, int panel) {
    if (!m_statusBar)
        return;
    // Panels are numbered by the order of the labels directly under the bar. With three labels, 0
    // to 2 set a label's text; 3 or -1 shows the text as the bar's message instead.
    const QList<QLabel*> panels = m_statusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (panel >= 0 && panel < panels.size())
        panels[panel]->setText(text);
    else
        m_statusBar->showMessage(text);
}

void WidgetUserInterface::setWaitCursor(bool on) {
    // Qt keeps override cursors on a stack. Each call with true adds one and each call with false
    // removes one, so calls must come in pairs; a false with nothing on the stack is ignored.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace fwui
