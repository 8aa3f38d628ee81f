/*
 * Paints a table's picture for its state and keeps the finished icons for reuse. icon() brings the
 * state into range, looks in its cache and calls draw() only on a miss; draw() takes the colour
 * from looks and adds the state's mark in white. stateName() reads the caption from the same
 * array. The cache has no lock, so calls belong on the GUI thread, as painting pixmaps does.
 */
#include "TableIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace posui {

namespace {

// Entries are found by position: looks[3] belongs to state 3. A new state needs an entry, a case
// in draw() and wider bounds in icon() and stateName().
struct Look {
    QColor fill;
    const char* name;
};

// free, orders taken, check printed, dirty, reserved, closed, interim payment
const Look looks[] = {{QColor(46, 160, 67), "Boş"},      {QColor(230, 126, 34), "Sipariş"},
                      {QColor(41, 98, 200), "Adisyon"},  {QColor(121, 85, 72), "Kirli"},
                      {QColor(142, 68, 173), "Rezerve"}, {QColor(90, 90, 90), "Kapalı"},
                      {QColor(0, 150, 150), "Ara Ödeme"}};

// The state must be 0 to 6, since it indexes looks without a test.
QPixmap draw(int state, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Measures are in twelfths of the side, so both sizes look alike. At 96 pixels u is 8, the
    // table top spans 8 to 88 and the centre is 48.
    const qreal u = side / 12.0;
    const Look& look = looks[state];
    // The table top.
    p.setPen(QPen(look.fill.darker(150), u * 0.4));
    p.setBrush(look.fill);
    p.drawRoundedRect(QRectF(u, u, side - 2 * u, side - 2 * u), 2 * u, 2 * u);
    p.setPen(QPen(Qt::white, u * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c(side / 2.0, side / 2.0);
    switch (state) {
    case 0: // free: an empty plate
        p.drawEllipse(c, 3 * u, 3 * u);
        break;
    case 1: // orders taken: three plates
        p.setBrush(Qt::white);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(c.x() + i * 3 * u, c.y()), 1.1 * u, 1.1 * u);
        break;
    case 2: { // check printed: a slip with lines
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - 2.2 * u, c.y() - 3.2 * u, 4.4 * u, 6.4 * u));
        p.setPen(QPen(look.fill, u * 0.6));
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(c.x() - 1.3 * u, c.y() + i * 1.6 * u),
                       QPointF(c.x() + 1.3 * u, c.y() + i * 1.6 * u));
        break;
    }
    case 3: // dirty: crossed out
        p.drawLine(QPointF(c.x() - 3 * u, c.y() - 3 * u), QPointF(c.x() + 3 * u, c.y() + 3 * u));
        p.drawLine(QPointF(c.x() + 3 * u, c.y() - 3 * u), QPointF(c.x() - 3 * u, c.y() + 3 * u));
        break;
    case 4: // reserved: a clock
        p.drawEllipse(c, 3.2 * u, 3.2 * u);
        p.drawLine(c, QPointF(c.x(), c.y() - 2.2 * u));
        p.drawLine(c, QPointF(c.x() + 1.6 * u, c.y() + 0.6 * u));
        break;
    case 5: { // closed: a padlock
        // drawArc() counts in sixteenths of a degree, so this is the upper half circle. Its ends
        // lie 0.2 u above the body, a gap the 0.9 u pen covers.
        p.drawArc(QRectF(c.x() - 1.6 * u, c.y() - 3.4 * u, 3.2 * u, 3.6 * u), 0, 180 * 16);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - 2.6 * u, c.y() - 1.4 * u, 5.2 * u, 4 * u));
        break;
    }
    case 6: { // interim payment: a half-paid coin
        p.drawEllipse(c, 3.2 * u, 3.2 * u);
        QPainterPath half;
        half.moveTo(c);
        // arcTo() counts in degrees, anticlockwise from three o'clock: 90 is the top, and 180 more
        // reach the bottom, so the left half is filled.
        half.arcTo(QRectF(c.x() - 3.2 * u, c.y() - 3.2 * u, 6.4 * u, 6.4 * u), 90, 180);
        half.closeSubpath();
        p.fillPath(half, Qt::white);
        break;
    }
    }
    return pixmap;
}

} // namespace

QIcon TableIcons::icon(int state, bool large) {
    static QHash<int, QIcon> cache;
    if (state < 0 || state > 6)
        state = 0;
    // Each state has two keys: state 3 gives 6 when small and 7 when large.
    const int key = state * 2 + (large ? 1 : 0);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // The selected table keeps its colours: only its caption shows the selection.
        const QPixmap picture = draw(state, size(large));
        QIcon icon;
        icon.addPixmap(picture, QIcon::Normal);
        icon.addPixmap(picture, QIcon::Selected);
        it = cache.insert(key, icon);
    }
    return *it;
}

QString TableIcons::stateName(int state) {
    // Unlike icon(), which falls back to state 0, an unknown state gets a null string here.
    return state >= 0 && state <= 6 ? looks[state].name : QString();
}

} // namespace posui
