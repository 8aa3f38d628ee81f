#pragma once

#include "UserInterface.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace fw {

// A question nobody can answer: a non-interactive run met a question with no
// answer given in advance.
class UnansweredQuestion : public std::runtime_error {
public:
    explicit UnansweredQuestion(const QString& question)
        : std::runtime_error(question.toStdString()), text(question) {}
    QString text;
};

// The user interface of tests and duvoctl: records every message and answers
// questions from a queue, then from a standing answer if one is set.
class ScriptedUserInterface : public UserInterface {
public:
    struct Message {
        QString kind; // "info", "warning", "error", "message", "question", "big", "input", "status"
        QString text;
        QString colour; // of a big message
    };

    // Answers are taken in order: bool for yes/no, QString for an input box,
    // UserInterface::Answer for yes/no/cancel.
    void enqueue(const QVariant& answer) { m_answers.enqueue(answer); }
    void setStandingAnswer(std::optional<bool> yes) { m_standing = yes; }
    // Where to echo messages as they arrive (duvoctl prints them on stderr).
    void setEcho(bool echo) { m_echo = echo; }

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts(const QString& kind = {}) const;
    void clear() { m_messages.clear(); }

    void showInfo(const QString& text) override { record("info", text); }
    void showWarning(const QString& text) override { record("warning", text); }
    void showError(const QString& text) override { record("error", text); }
    void showMessage(const QString& text) override { record("message", text); }
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    bool showBigMessage(const QString& text, bool withCancel, int fontSize, const QString& colour) override;
    bool inputQuery(const QString& title, const QString& prompt, QString& value, bool secret) override;
    void setStatusText(const QString& text, int panel) override;
    void setWaitCursor(bool) override {}

private:
    void record(const QString& kind, const QString& text);
    QVariant takeAnswer(const QString& question);

    QList<Message> m_messages;
    QQueue<QVariant> m_answers;
    std::optional<bool> m_standing;
    bool m_echo = false;
};

} // namespace fw
