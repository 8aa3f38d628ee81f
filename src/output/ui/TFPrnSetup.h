#pragma once

#include "TFSimple.h"

class QComboBox;
class QLineEdit;
class QButtonGroup;

namespace outputui {

// "Ekran ve Yazici Ayarlari": fonts of the preview and of desktop printing,
// lines per page and the commands of direct printing, and the standard output kind.
class TFPrnSetup : public fwui::TFSimple {
    Q_OBJECT
public:
    explicit TFPrnSetup(QWidget* parent = nullptr);
    QComboBox* screenFontSize() const { return m_screenSize; }
    QComboBox* dosLines() const { return m_dosLines; }
    QComboBox* winLines() const { return m_winLines; }
    QButtonGroup* outputKind() const { return m_kind; }
    // False (with the reason shown) when a value would break the page arithmetic.
    bool save();

private:
    QLineEdit* m_screenFont;
    QComboBox* m_screenSize;
    QComboBox* m_winLines;
    QComboBox* m_winSize;
    QLineEdit* m_winFont;
    QComboBox* m_dosLines;
    QLineEdit* m_condensed;
    QLineEdit* m_bold;
    QButtonGroup* m_kind;
};

} // namespace outputui
