#pragma once

#include "XReport.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace settlementui {

// "X Raporu": the day's running sales of the current department, or of the house ("Genel X Raporu"), built
// when the screen shows after its password, and saved into ZRAP/.
class TFXRaporu : public QDialog {
    Q_OBJECT
public:
    TFXRaporu(const settlement::XReport::Options& options, QWidget* parent = nullptr);
    // "XRaporu" (the current department) and "Genel X Raporu" (after "Genel X Raporuna Giriş").
    static void open(bool allDepartments, QWidget* parent);
    // "Eski X Raporları": a saved report from ZRAP/ in the report viewer.
    static void openSaved(QWidget* parent);

    QPlainTextEdit* MX1 = nullptr;
    QPushButton* button(const QString& name) const;

    // "&X Raporu": asks the password, then builds the text; a wrong one leaves it empty and the report's
    // commands off.
    void build();
    // "Dosyaya kaydet".
    void saveToFile();
    // "&Yazdır" (`asSet`: on the receipt printer the person picks, unless ("XRaporu", "X Raporunda Dos
    // Çıktısı Kullan") is "0") and "X Raporu Yazdır" (always through the desktop's printing).
    void print(bool asSet);
    // "X Raporu Ac": the text in the report viewer.
    void view();
    // The context menu's "Eski Z Raporu": a saved report from ZRAP/ into the text, after its password.
    void openOldZ();
    // "Z Raporu" (`checkTables`) and "Z Raporu Al": the end of day with its progress window; the mail, when
    // on, goes in the background.
    void runZ(bool checkTables);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCommandsEnabled(bool on);

    settlement::XReport::Options m_options;
    QStringList m_lines;
    bool m_built = false;
    QList<QAction*> m_reportActions;
};

} // namespace settlementui
