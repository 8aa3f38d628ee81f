#pragma once

#include "PreparedReport.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace outputui {

class PreparedPageView;

// The preview of a banded report: its pages one at a time ("Önceki", "Sonraki"), the zoom, "Yazdır" to a
// printer the person picks (all pages or the one shown) and "PDF Kaydet".
class BandedPreview : public QDialog {
    Q_OBJECT
public:
    BandedPreview(const output::PreparedReport& report, const QString& caption, QWidget* parent = nullptr);
    int page() const { return m_page; }
    QLabel* pageLabel() const { return m_label; }
    void showPage(int page); // 1-based
    void print();
    void savePdf();
    // Installs the preview as the banded output's screen.
    static void install();

private:
    output::PreparedReport m_report;
    QString m_caption;
    int m_page = 1;
    PreparedPageView* m_view;
    QLabel* m_label;
    QComboBox* m_zoom;
};

} // namespace outputui
