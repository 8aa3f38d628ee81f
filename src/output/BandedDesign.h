#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

namespace output {

// One object on a band: a memo (text with expressions), a picture or a line. Positions and sizes are in
// report units, 1/96 inch, from the band's top left corner.
struct BandedObject {
    enum class Kind { Memo, Picture, Line };
    Kind kind = Kind::Memo;
    QString name;
    QRectF rect;
    QString text; // a memo's text; a picture's file
    double fontSize = 10;
    bool bold = false;
    bool wordWrap = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor fill; // invalid: none
    QColor colour = Qt::black;
    bool frame = false;
    QString format; // a number's printf-like format ("%2.2f"), or a date-time's ("dd.MM.yyyy HH:mm")

    // A memo as the lists make them: 8 points, on one line.
    static BandedObject memo(const QString& name, const QRectF& rect, const QString& text = {});
};

// A band of a page. Its kind says when it prints; a data band runs once per row of its dataset link
// (`frDB` … `frDB6`), a group header whenever its condition's value changes.
struct BandedBand {
    enum class Kind {
        ReportTitle,
        PageHeader,
        Header,
        GroupHeader,
        MasterData,
        DetailData,
        GroupFooter,
        Footer,
        ReportSummary,
        PageFooter
    };
    Kind kind = Kind::MasterData;
    QString name;
    double height = 20;
    QString dataset;   // data bands: the link ("frDB")
    QString condition; // group header: frDB."FIELD"
    QList<BandedObject> objects;

    // A kind as the design file writes it ("MasterData"), and back; all of them in the order they print.
    static QString kindName(Kind kind);
    static bool kindOf(const QString& name, Kind* kind);
    static QList<Kind> kinds();
};

struct BandedPage {
    QString name = "Page1";
    double widthMm = 210, heightMm = 297;
    bool landscape = false;
    double marginMm = 10;
    QList<BandedBand> bands;
    // The printable width in report units (718 on A4 portrait with the default margins).
    double printableWidth() const;
    double printableHeight() const;
};

// A banded report design: pages of bands of objects, and the dictionary's variables. Kept as our own XML
// (docs/banded-design.md); loaded, saved, and searched by object name.
class BandedDesign {
public:
    QList<BandedPage> pages;
    QMap<QString, QString> variables;

    // The built-in design a missing one is saved as: Page1 with ReportTitle1 (Memo1, Unvan1), PageHeader1
    // (Kosullar), Header1, MasterData1 on frDB (Memo4), Footer1 (Memo3), GroupHeader1 (GMemo), GroupFooter1
    // (Memo2), PageFooter1 (Memo36, Yetkili, Memo34).
    static BandedDesign builtIn();

    // False with the reason in `error` when the file cannot be read or is not a design.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;
    QByteArray toXml() const;
    bool fromXml(const QByteArray& xml, QString* error = nullptr);

    BandedObject* object(const QString& name);
    BandedBand* band(const QString& name);
    // Removes a band by name; false when there is none.
    bool removeBand(const QString& name);
    // Sets a memo's text when the design has one of that name; false when it has none.
    bool setMemo(const QString& name, const QString& text);
};

} // namespace output
