#pragma once

#include <QString>

namespace fw {

// Everything the core asks of a person or shows to one goes through this
// interface. The widgets library implements it with dialogs; tests and duvoctl
// use ScriptedUserInterface. The core never opens a window itself.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual void showInfo(const QString& text) = 0;
    virtual void showWarning(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // A plain message box without an icon.
    virtual void showMessage(const QString& text) = 0;
    virtual bool askYesNo(const QString& text) = 0;
    // Yes gives Yes; No and Cancel give the other two.
    enum class Answer { Yes, No, Cancel };
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // The large message window of the settlement screens; true for "&Tamam".
    virtual bool showBigMessage(const QString& text, bool withCancel, int fontSize,
                                const QString& colour) = 0;
    // An input box; false when cancelled.
    virtual bool inputQuery(const QString& title, const QString& prompt, QString& value,
                            bool secret = false) = 0;
    virtual void setStatusText(const QString& text, int panel) = 0;
    // The SQL-wait cursor while a statement runs.
    virtual void setWaitCursor(bool on) = 0;
};

} // namespace fw
