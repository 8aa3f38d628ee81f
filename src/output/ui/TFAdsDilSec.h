#pragma once

#include <QDialog>

#include <QButtonGroup>

namespace outputui {

// "Dil Seçimi": the language a guest check is printed in.
class TFAdsDilSec : public QDialog {
    Q_OBJECT
public:
    explicit TFAdsDilSec(QWidget* parent = nullptr);
    QButtonGroup* languages() const { return m_languages; }
    // The template of an entry: ADISYON.RPF for the first, ADISYON<k>.RPF for entry k = 1..4.
    static QString templateFor(int entry);
    QString chosenTemplate() const { return templateFor(m_languages->checkedId()); }

private:
    QButtonGroup* m_languages;
};

} // namespace outputui
