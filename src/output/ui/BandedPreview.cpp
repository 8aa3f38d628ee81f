/*
 * Shows a prepared banded report page by page in a modal dialog and sends it to a printer or a
 * PDF. The dialog keeps its own copy of the report; showPage() hands one page of it to the page
 * view, while print() and savePdf() pass the whole report on to the output code. install()
 * registers the dialog in the shared template state, from where banded output opens it.
 */
#include "BandedPreview.h"

#include "BandedOutput.h"
#include "BandedPainter.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "PreparedPageView.h"
#include "RawPrinter.h"
#include "TFDosCikti.h"
#include "TemplateState.h"
#include "TouchButtons.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace outputui {

BandedPreview::BandedPreview(const output::PreparedReport& report, const QString& caption, QWidget* parent)
    : QDialog(parent), m_report(report), m_caption(caption) {
    setObjectName("FOnizleme");
    setWindowTitle(caption);
    resize(900, 800);
    auto* layout = new QVBoxLayout(this);
    auto* bar = fwui::TouchButtons::row(this, {{"Önceki", [this] { showPage(m_page - 1); }},
                                               {"Sonraki", [this] { showPage(m_page + 1); }},
                                               {"Yazdır", [this] { print(); }},
                                               {"PDF Kaydet", [this] { savePdf(); }},
                                               {"Kapat", [this] { accept(); }}});
    m_label = new QLabel(this);
    m_label->setObjectName("LblSayfa");
    bar->insertWidget(2, m_label);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName("CBZoom");
    // Each item shows the percent sign first, as in "%150", and carries the factor, here 1.5, as
    // its data for the zoom handler.
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QString("%%1").arg(percent), percent / 100.0);
    // Index 2 is 100 %, which matches the view's initial zoom of 1.0, so the handler connected
    // further down need not run at the start.
    m_zoom->setCurrentIndex(2);
    bar->insertWidget(3, m_zoom);
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter);
    m_view = new PreparedPageView(scroll);
    scroll->setWidget(m_view);
    layout->addWidget(scroll, 1);
    connect(m_zoom, &QComboBox::currentIndexChanged, this,
            [this] { m_view->setZoom(m_zoom->currentData().toDouble()); });
    showPage(1);
}

void BandedPreview::showPage(int page) {
    if (m_report.pages.isEmpty())
        return;
    // With 3 pages, "Sonraki" on page 3 asks for 4 and stays on 3. The empty report has to return
    // before this, since clamp needs an upper bound of at least 1.
    m_page = std::clamp(page, 1, int(m_report.pages.size()));
    m_view->setPage(m_report.pages[m_page - 1]);
    m_label->setText(QString("%1 / %2").arg(m_page).arg(m_report.pages.size()));
}

void BandedPreview::print() {
    const QString printer = TFDosCikti::choose(output::RawPrinter::installedPrinters(), {});
    if (printer.isEmpty())
        return;
    QString error;
    // The question is put only when there is more than one page. The range 0 to 0 stands for all
    // pages; a yes on page 2 gives 2 to 2.
    const bool one = m_report.pages.size() > 1 && fw::AskYesNo("Yalnız gösterilen sayfa yazdırılsın mı?");
    if (!output::BandedOutput::toPrinter(m_report, printer, one ? m_page : 0, one ? m_page : 0, &error))
        throw fw::ValidationError(error);
}

void BandedPreview::savePdf() {
    const QString path = QFileDialog::getSaveFileName(this, "PDF Kaydet", m_caption + ".pdf", "PDF (*.pdf)");
    if (path.isEmpty())
        return;
    QString error;
    if (!output::BandedPainter::toPdf(m_report, path, 0, 0, &error))
        throw fw::ValidationError(error);
}

void BandedPreview::install() {
    output::Templates().BandedPreview = [](const output::PreparedReport& report, const QString& caption) {
        BandedPreview preview(report, caption);
        preview.exec();
        return true;
    };
}

} // namespace outputui
