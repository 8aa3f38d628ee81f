#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QShowEvent;
class QKeyEvent;

namespace fwui {

// The base of the program's small dialogs: a header that shows the caption,
// a content panel, "&Kaydet", "&Vazgeç" and "&Help". When rights apply to
// simple dialogs, the save button and every data widget (marked with
// markData) are enabled only for a group that may add on this form.
class TFSimple : public QDialog {
    Q_OBJECT
public:
    explicit TFSimple(QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    QPushButton* BtnPost;
    QPushButton* BtnVazgec;
    QPushButton* BtnHelp;

    // Marks a widget as showing or editing data, so that the rights reach it.
    static void markData(QWidget* widget);
    static bool isData(const QWidget* widget);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyRights();
    QLabel* m_header;
    QWidget* m_content;
};

} // namespace fwui
