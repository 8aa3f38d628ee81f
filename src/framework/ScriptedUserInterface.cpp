/*
 * Stands in for a person at the screen: messages are recorded in order, and questions draw their
 * answers from takeAnswer().
 */
#include "ScriptedUserInterface.h"

#include <cstdio>

namespace fw {

QStringList ScriptedUserInterface::texts(const QString& kind) const {
    QStringList result;
    for (const Message& m : m_messages)
        if (kind.isEmpty() || m.kind == kind)
            result << m.text;
    return result;
}

void ScriptedUserInterface::record(const QString& kind, const QString& text) {
    m_messages.append({kind, text, {}});
    // Status texts are recorded but not echoed.
    if (m_echo && kind != "status")
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The question is recorded first, so it can be found in the messages even when the call throws.
// Queued answers are used up; the standing one is not.
QVariant ScriptedUserInterface::takeAnswer(const QString& question) {
    record("question", question);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    if (m_standing)
        return *m_standing;
    throw UnansweredQuestion(question);
}

bool ScriptedUserInterface::askYesNo(const QString& text) {
    return takeAnswer(text).toBool();
}

UserInterface::Answer ScriptedUserInterface::askYesNoCancel(const QString& text) {
    // A bool gives Yes or No, so a standing answer can never mean Cancel.
    const QVariant a = takeAnswer(text);
    if (a.typeId() == QMetaType::Bool)
        return a.toBool() ? Answer::Yes : Answer::No;
    return static_cast<Answer>(a.toInt());
}

bool ScriptedUserInterface::showBigMessage(const QString& text, bool withCancel, int, const QString& colour) {
    record("big", text);
    // Must precede takeAnswer(), which appends a question entry that would then be the last.
    m_messages.last().colour = colour;
    if (!withCancel)
        return true;
    return takeAnswer(text).toBool();
}

bool ScriptedUserInterface::inputQuery(const QString& title, const QString& prompt, QString& value, bool) {
    const QVariant a = takeAnswer(title + ": " + prompt);
    // A false bool means the box was cancelled, and `value` stays unchanged.
    if (a.typeId() == QMetaType::Bool && !a.toBool())
        return false;
    value = a.toString();
    return true;
}

void ScriptedUserInterface::setStatusText(const QString& text, int panel) {
    record("status", QString::number(panel) + ": " + text);
}

} // namespace fw
