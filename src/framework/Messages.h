#pragma once

#include <QString>
#include <functional>

namespace fw {

class UserInterface;

// The message helpers every part of the program calls. They go to the
// installed UserInterface; texts are passed through Translate when the
// program runs in English.
void SetUserInterface(UserInterface* ui); // nullptr restores the silent default
UserInterface& CurrentUserInterface();

void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
void ShowMessage(const QString& text); // plain box, never translated
bool AskYesNo(const QString& text);
bool AskYesNoCancel(const QString& text);
// Size 0 means 10. Returns true for "&Tamam".
bool ShowBigMessage(const QString& text, bool withCancel = false, int fontSize = 0,
                    const QString& colour = QStringLiteral("black"));
bool InputQuery(const QString& title, const QString& prompt, QString& value);
// Never fails; does nothing visible where there is no status bar.
void SetStatusText(const QString& text, int panel = 0);

// Translation of user texts through the language tables when the program runs
// in English; the identity until a translator is installed.
QString Translate(const QString& text);
void SetTranslator(std::function<QString(const QString&)> translator);

// Sets the SQL-wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace fw
