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
    // The entry picked: 0 for the first language, 1 to 4 for the others.
    int chosen() const { return m_languages->checkedId(); }

private:
    QButtonGroup* m_languages;
};

} // namespace outputui
