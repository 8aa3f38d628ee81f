#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace fwui {

// Help of a form: Help/<form> shown read-only (editable after "Yazılabilir
// Yap"), and Help/<form>Ek with the users' own notes.
class TFHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFHelp(const QString& formName, QWidget* parent = nullptr);
    static void showFor(const QString& formName, QWidget* parent = nullptr);

    // Escape or closing: asks before keeping changed notes.
    void reject() override;

private:
    void save();
    QString m_helpFile;
    QString m_notesFile;
    QPlainTextEdit* m_help;
    QPlainTextEdit* m_notes;
};

} // namespace fwui
