/*
 * Paints one prepared page on a white widget whose size follows the page size and the zoom, so
 * that a surrounding scroll area can move over it.
 */
#include "PreparedPageView.h"

#include "BandedPainter.h"

#include <QPainter>

namespace outputui {

PreparedPageView::PreparedPageView(QWidget* parent) : QWidget(parent) {
    setObjectName("PageView");
}

void PreparedPageView::setPage(const output::PreparedPage& page) {
    m_page = page;
    updateGeometry();
    // The scroll area leaves the widget's size alone by default, so the widget resizes itself.
    resize(sizeHint());
    update();
}

void PreparedPageView::setZoom(double zoom) {
    m_zoom = zoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

// A page 800 units wide at zoom 1.5 becomes 1200 pixels wide.
QSize PreparedPageView::sizeHint() const {
    // Report units are 1/96 inch; the screen's logical inch is 96 pixels.
    return (m_page.size * m_zoom).toSize();
}

void PreparedPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.scale(m_zoom, m_zoom);
    output::BandedPainter::paint(painter, m_page);
}

} // namespace outputui
