#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace outputui {

// "Rapor Çiktisi": the screen preview of a report, from which it is saved,
// printed through the desktop's printing, printed directly or mailed.
class TFCikti : public QDialog {
    Q_OBJECT
public:
    explicit TFCikti(const QStringList& lines, QWidget* parent = nullptr);
    QPlainTextEdit* memo() const { return m_memo; }
    // The lines as the job made them, printer bytes included; the text on the
    // screen once someone changed it there (or opened a file).
    QStringList lines() const;

    void save();         // F1
    void bigger();       // F2
    void open();         // F3
    void printGraphic(); // F4
    void printText();    // F5
    void mail();         // F7
    void settings();     // F8
    // Installs the preview as the screen output of reports.
    static void install();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_memo;
    QStringList m_source;
    QLineEdit* m_lines; // "Satir"
    QLineEdit* m_font;  // "Font"
};

} // namespace outputui
