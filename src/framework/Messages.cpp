/*
 * Routes messages and questions to one replaceable interface, with a scripted fallback while none
 * is installed. Info, warning and error texts are translated by the IsEnglish flag, whereas
 * AskYesNo() looks at ProgramLanguage, and the remaining boxes pass their text on unchanged. The
 * interface is held as a plain pointer that is never deleted here, so its owner must replace it or
 * pass nullptr before destroying it.
 */
#include "Messages.h"

#include "AppContext.h"
#include "ScriptedUserInterface.h"

namespace fw {

namespace {

// A static inside a function is built on first use, so a call made during the start-up of another
// source file still finds it ready.
UserInterface*& installed() {
    static UserInterface* ui = nullptr;
    return ui;
}

std::function<QString(const QString&)>& translator() {
    static std::function<QString(const QString&)> t;
    return t;
}

QString shown(const QString& text) {
    return App().IsEnglish ? Translate(text) : text;
}

} // namespace

void SetUserInterface(UserInterface* ui) {
    installed() = ui;
}

UserInterface& CurrentUserInterface() {
    // Without an installed interface messages are recorded and questions are
    // answered "No": nothing is changed on a guess.
    static ScriptedUserInterface silent;
    // Set again on each call, so an answer changed on the fallback does not carry over to the next
    // question.
    silent.setStandingAnswer(false);
    return installed() ? *installed() : silent;
}

void ShowInfo(const QString& text) {
    CurrentUserInterface().showInfo(shown(text));
}
void ShowWarning(const QString& text) {
    CurrentUserInterface().showWarning(shown(text));
}
void ShowError(const QString& text) {
    CurrentUserInterface().showError(shown(text));
}
void ShowMessage(const QString& text) {
    CurrentUserInterface().showMessage(text);
}

bool AskYesNo(const QString& text) {
    const QString lang = App().ProgramLanguage;
    const bool translate = !lang.isEmpty() && lang != "TURKISH";
    return CurrentUserInterface().askYesNo(translate ? Translate(text) : text);
}

bool AskYesNoCancel(const QString& text) {
    // "No" and "Cancel" both come back as false.
    return CurrentUserInterface().askYesNoCancel(text) == UserInterface::Answer::Yes;
}

bool ShowBigMessage(const QString& text, bool withCancel, int fontSize, const QString& colour) {
    return CurrentUserInterface().showBigMessage(text, withCancel, fontSize == 0 ? 10 : fontSize, colour);
}

bool InputQuery(const QString& title, const QString& prompt, QString& value) {
    return CurrentUserInterface().inputQuery(title, prompt, value, false);
}

void SetStatusText(const QString& text, int panel) {
    // Callers use this inside their own catch blocks, where a second exception would hide the
    // failure being handled.
    try {
        CurrentUserInterface().setStatusText(text, panel);
    } catch (...) {
    }
}

QString Translate(const QString& text) {
    return translator() ? translator()(text) : text;
}

void SetTranslator(std::function<QString(const QString&)> t) {
    translator() = std::move(t);
}

WaitCursor::WaitCursor() {
    CurrentUserInterface().setWaitCursor(true);
}
WaitCursor::~WaitCursor() {
    CurrentUserInterface().setWaitCursor(false);
}

} // namespace fw
