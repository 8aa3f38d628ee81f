#pragma once

#include "PreparedReport.h"

#include <QWidget>

namespace outputui {

// One prepared page on the screen, white paper at the chosen zoom.
class PreparedPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreparedPageView(QWidget* parent = nullptr);
    void setPage(const output::PreparedPage& page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    output::PreparedPage m_page;
    double m_zoom = 1.0;
};

} // namespace outputui
