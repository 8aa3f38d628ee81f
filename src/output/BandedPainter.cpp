/*
 * Draws prepared items with a QPainter and writes a range of pages to a PDF. toPdf() sets up the
 * writer so that one report unit is one device pixel, gives each page its own size and
 * orientation, and calls paint() for it. Items are drawn in list order, so a later one covers an
 * earlier one.
 */
#include "BandedPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace output {

void BandedPainter::paint(QPainter& painter, const PreparedPage& page) {
    for (const PreparedItem& item : page.items) {
        const BandedObject& o = item.look;
        switch (o.kind) {
        case BandedObject::Kind::Line:
            painter.setPen(QPen(o.colour, 1));
            // A rectangle of zero height gives a horizontal line, one of zero width a vertical
            // line.
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case BandedObject::Kind::Picture: {
            // For a picture the text is the image file's path; a file that cannot be read leaves
            // the image null and the item is skipped.
            const QImage image(item.text);
            if (!image.isNull())
                painter.drawImage(item.rect, image);
            break;
        }
        case BandedObject::Kind::Memo: {
            if (o.fill.isValid())
                painter.fillRect(item.rect, o.fill);
            if (o.frame) {
                painter.setPen(QPen(Qt::black, 1));
                painter.drawRect(item.rect);
            }
            QFont font("DejaVu Sans");
            font.setPointSizeF(o.fontSize > 0 ? o.fontSize : 8);
            font.setBold(o.bold);
            painter.setFont(font);
            painter.setPen(o.colour);
            const int flags = int(o.alignment) | Qt::AlignTop | (o.wordWrap ? Qt::TextWordWrap : 0);
            // A memo without a size (a design's placeholder) takes the text's own.
            QRectF where = item.rect;
            // Measured after setFont(), because boundingRect() uses the painter's current font;
            // the large rectangle leaves room for the text to keep its natural size.
            if (where.width() <= 0 || where.height() <= 0)
                where.setSize(
                    painter.boundingRect(QRectF(where.topLeft(), QSizeF(10000, 10000)), flags, item.text)
                        .size());
            // The clip belongs to this memo alone; without the restore it would cut off the items
            // after it.
            painter.save();
            painter.setClipRect(where.adjusted(-1, -1, 1, 1));
            painter.drawText(where.adjusted(1, 0, -1, 0), flags, item.text);
            painter.restore();
            break;
        }
        }
    }
}

bool BandedPainter::toPdf(const PreparedReport& report, const QString& path, int first, int last,
                          QString* error) {
    // Pages are painted with the graphical classes; a program without them reports it rather than stopping.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = "Bantlı çıktı bu programda yazdırılamaz (grafik ortam yok).";
        return false;
    }
    if (report.pages.isEmpty()) {
        if (error)
            *error = "Raporda sayfa yok.";
        return false;
    }
    if (first <= 0)
        first = 1;
    // For a report of 5 pages, 0 and 9 become 1 and 5.
    if (last <= 0 || last > report.pages.size())
        last = int(report.pages.size());
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    pdf.setCreator("DUVO");
    auto layoutOf = [](const PreparedPage& p) {
        // QPageSize wants the upright size and the orientation turns it: a landscape page of 1123
        // x 794 units becomes 794 x 1123, about 210 x 297 mm.
        const QSizeF portrait = p.landscape ? p.size.transposed() : p.size;
        return QPageLayout(QPageSize(portrait * 25.4 / 96, QPageSize::Millimeter),
                           p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    // The first page's layout must be set before begin(), which opens that page.
    pdf.setPageLayout(layoutOf(report.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (error)
            *error = path + ": PDF yazılamadı.";
        return false;
    }
    for (int k = first; k <= last; ++k) {
        if (k > first) {
            // A new layout applies from the next page on, so it is set before newPage().
            pdf.setPageLayout(layoutOf(report.pages[k - 1]));
            pdf.newPage();
        }
        paint(painter, report.pages[k - 1]);
    }
    if (!painter.end() || !QFile::exists(path)) {
        if (error)
            *error = path + ": PDF yazılamadı.";
        return false;
    }
    return true;
}

} // namespace output
