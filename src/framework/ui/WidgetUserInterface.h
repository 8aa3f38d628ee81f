#pragma once

#include "UserInterface.h"

#include <QPointer>

#include <QStatusBar>

namespace fwui {

// The user interface of the touch-screen program: message boxes, the big
// message window, input boxes and the main window's status bar.
class WidgetUserInterface : public fw::UserInterface {
public:
    void setStatusBar(QStatusBar* bar) { m_statusBar = bar; }

    void showInfo(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    bool showBigMessage(const QString& text, bool withCancel, int fontSize, const QString& colour) override;
    bool inputQuery(const QString& title, const QString& prompt, QString& value, bool secret) override;
    void setStatusText(const QString& text, int panel) override;
    void setWaitCursor(bool on) override;

private:
    QPointer<QStatusBar> m_statusBar;
};

} // namespace fwui
