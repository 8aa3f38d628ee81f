/*
 * Holds a report design in memory, as pages of bands of objects plus named variables, and converts
 * it to and from XML. A design starts from the built-in layout or from load(), which reads a file
 * and hands its bytes to fromXml(); save() goes the other way through toXml(). Reader and writer
 * share one table of band kinds and must agree on defaults, because the writer leaves out several
 * attributes that hold their default value. The name lookups hand out pointers into the design's
 * own lists, so an edit made through them appears in the next save.
 */
#include "BandedDesign.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace output {

namespace {

// Paper sizes and margins are kept in millimetres but object rectangles in 1/96 inch; one
// millimetre is about 3.78 units.
constexpr double UnitsPerMm = 96.0 / 25.4;

// One table serves both directions of the name mapping and kinds(), which returns its order. A
// kind added to the enum needs a row here too: without one kindName() gives an empty string, and a
// design saved with such a band is refused by fromXml().
const QList<std::pair<BandedBand::Kind, QString>>& bandKinds() {
    using K = BandedBand::Kind;
    static const QList<std::pair<K, QString>> kinds{
        {K::ReportTitle, "ReportTitle"}, {K::PageHeader, "PageHeader"}, {K::Header, "Header"},
        {K::GroupHeader, "GroupHeader"}, {K::MasterData, "MasterData"}, {K::DetailData, "DetailData"},
        {K::GroupFooter, "GroupFooter"}, {K::Footer, "Footer"},         {K::ReportSummary, "ReportSummary"},
        {K::PageFooter, "PageFooter"}};
    return kinds;
}

QString alignmentName(Qt::Alignment a) {
    return a & Qt::AlignRight ? "right" : a & Qt::AlignHCenter ? "center" : "left";
}

// A missing attribute arrives here as an empty string and gives left, which is why toXml() can
// leave "left" unwritten.
Qt::Alignment alignmentOf(const QString& name) {
    return name == "right" ? Qt::AlignRight : name == "center" ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

QString BandedBand::kindName(Kind kind) {
    for (const auto& [k, name] : bandKinds())
        if (k == kind)
            return name;
    return {};
}

// The match is case-sensitive, and `*kind` keeps its old value when the name is unknown.
bool BandedBand::kindOf(const QString& name, Kind* kind) {
    for (const auto& [k, n] : bandKinds())
        if (n == name) {
            *kind = k;
            return true;
        }
    return false;
}

QList<BandedBand::Kind> BandedBand::kinds() {
    QList<Kind> out;
    for (const auto& [k, n] : bandKinds())
        out << k;
    return out;
}

BandedObject BandedObject::memo(const QString& name, const QRectF& rect, const QString& text) {
    BandedObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.fontSize = 8;
    o.wordWrap = false;
    return o;
}

double BandedPage::printableWidth() const {
    return ((landscape ? heightMm : widthMm) - 2 * marginMm) * UnitsPerMm;
}

double BandedPage::printableHeight() const {
    return ((landscape ? widthMm : heightMm) - 2 * marginMm) * UnitsPerMm;
}

BandedDesign BandedDesign::builtIn() {
    using K = BandedBand::Kind;
    BandedPage page;
    // Bands land on the page in the order of these calls. The title has to come first, because
    // Memo5 is added to bands[0] further down.
    auto band = [&page](K kind, const QString& name, double height, QList<BandedObject> objects,
                        const QString& dataset = {}) {
        BandedBand b;
        b.kind = kind;
        b.name = name;
        b.height = height;
        b.dataset = dataset;
        b.objects = std::move(objects);
        page.bands.append(b);
    };
    // The title band is 60 high: Memo1 fills 36 to 58, while Unvan1 (0 to 400) and Memo5 (420 to
    // 718) sit side by side above it and end by 32.
    BandedObject title = BandedObject::memo("Memo1", {0, 36, 718, 22});
    title.fontSize = 12;
    title.bold = true;
    title.alignment = Qt::AlignHCenter;
    band(K::ReportTitle, "ReportTitle1", 60, {title, BandedObject::memo("Unvan1", {0, 0, 400, 32})});
    band(K::PageHeader, "PageHeader1", 20, {BandedObject::memo("Kosullar", {0, 2, 718, 16})});
    band(K::Header, "Header1", 20, {});
    band(K::GroupHeader, "GroupHeader1", 20, {BandedObject::memo("GMemo", {0, 2, 400, 16})});
    band(K::MasterData, "MasterData1", 19, {BandedObject::memo("Memo4", {0, 2, 0, 0})}, "frDB");
    band(K::GroupFooter, "GroupFooter1", 20, {BandedObject::memo("Memo2", {0, 2, 0, 0})});
    band(K::Footer, "Footer1", 20, {BandedObject::memo("Memo3", {0, 2, 0, 0})});
    // 560 + 158 = 718, so the right-aligned page number ends at the edge of the printable width.
    BandedObject pageNo = BandedObject::memo("Memo34", {560, 2, 158, 16}, "Sayfa [PAGE#] / [TOTALPAGES#]");
    pageNo.alignment = Qt::AlignRight;
    band(K::PageFooter, "PageFooter1", 20,
         {BandedObject::memo("Memo36", {0, 0, 718, 1}), BandedObject::memo("Yetkili", {0, 2, 300, 16}),
          pageNo});
    // `Memo5` stands on the page outside the bands in the original layout; here it rides on the title.
    page.bands[0].objects.append(BandedObject::memo("Memo5", {420, 0, 298, 16}));
    BandedDesign d;
    d.pages.append(page);
    return d;
}

QByteArray BandedDesign::toXml() const {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("report");
    if (!variables.isEmpty()) {
        w.writeStartElement("variables");
        // QMap walks its keys in sorted order, so the same variables are written in the same order
        // on each save.
        for (auto it = variables.begin(); it != variables.end(); ++it) {
            w.writeStartElement("variable");
            w.writeAttribute("name", it.key());
            w.writeCharacters(it.value());
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const BandedPage& p : pages) {
        w.writeStartElement("page");
        w.writeAttribute("name", p.name);
        // QString::number keeps six significant digits, so 718.1102 is written as "718.11".
        w.writeAttribute("width", QString::number(p.widthMm));
        w.writeAttribute("height", QString::number(p.heightMm));
        w.writeAttribute("margin", QString::number(p.marginMm));
        if (p.landscape)
            w.writeAttribute("orientation", "landscape");
        for (const BandedBand& b : p.bands) {
            w.writeStartElement("band");
            w.writeAttribute("name", b.name);
            w.writeAttribute("kind", BandedBand::kindName(b.kind));
            w.writeAttribute("height", QString::number(b.height));
            if (!b.dataset.isEmpty())
                w.writeAttribute("dataset", b.dataset);
            if (!b.condition.isEmpty())
                w.writeAttribute("condition", b.condition);
            for (const BandedObject& o : b.objects) {
                w.writeStartElement(o.kind == BandedObject::Kind::Memo      ? "memo"
                                    : o.kind == BandedObject::Kind::Picture ? "picture"
                                                                            : "line");
                w.writeAttribute("name", o.name);
                w.writeAttribute("left", QString::number(o.rect.left()));
                w.writeAttribute("top", QString::number(o.rect.top()));
                w.writeAttribute("width", QString::number(o.rect.width()));
                w.writeAttribute("height", QString::number(o.rect.height()));
                // The attributes in this branch are written for memos alone. A picture adds only
                // its file, and a line has nothing beyond its name and rectangle.
                if (o.kind == BandedObject::Kind::Memo) {
                    w.writeAttribute("font-size", QString::number(o.fontSize));
                    if (o.bold)
                        w.writeAttribute("bold", "1");
                    if (!o.wordWrap)
                        w.writeAttribute("wrap", "0");
                    if (alignmentName(o.alignment) != "left")
                        w.writeAttribute("align", alignmentName(o.alignment));
                    // An invalid colour means no fill, but its name() reads "#000000"; writing it
                    // would turn an unfilled memo black on the next load.
                    if (o.fill.isValid())
                        w.writeAttribute("fill", o.fill.name());
                    if (o.colour != QColor(Qt::black))
                        w.writeAttribute("color", o.colour.name());
                    if (o.frame)
                        w.writeAttribute("frame", "1");
                    if (!o.format.isEmpty())
                        w.writeAttribute("format", o.format);
                    // Text must follow the attributes, since the stream writer accepts attributes
                    // only directly after the start of an element.
                    w.writeCharacters(o.text);
                } else if (o.kind == BandedObject::Kind::Picture && !o.text.isEmpty()) {
                    w.writeAttribute("file", o.text);
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Everything is read into a separate design that replaces this one only at the end, so a failure
// leaves the current design untouched. Each nested loop runs until readNextStartElement() meets
// the closing tag of its parent, which works only if each loop body consumes its own element
// completely.
bool BandedDesign::fromXml(const QByteArray& xml, QString* error) {
    BandedDesign d;
    QXmlStreamReader r(xml);
    // Reads from the element the reader stands on, so it has to be called before the reader moves
    // to a child or to the text. An absent or unreadable number gives the fallback.
    auto number = [&r](const char* name, double fallback) {
        bool ok = false;
        const double v = r.attributes().value(name).toDouble(&ok);
        return ok ? v : fallback;
    };
    auto fail = [&](const QString& why) {
        if (error)
            *error = why + " (satır " + QString::number(r.lineNumber()) + ")";
        return false;
    };
    if (!r.readNextStartElement() || r.name() != u"report")
        return fail("Rapor tasarımı değil");
    while (r.readNextStartElement()) {
        if (r.name() == u"variables") {
            while (r.readNextStartElement()) {
                const QString name = r.attributes().value("name").toString();
                // A name that occurs twice keeps its last value.
                d.variables[name] = r.readElementText();
            }
        } else if (r.name() == u"page") {
            BandedPage p;
            p.name = r.attributes().value("name").toString();
            p.widthMm = number("width", 210);
            p.heightMm = number("height", 297);
            p.marginMm = number("margin", 10);
            p.landscape = r.attributes().value("orientation") == u"landscape";
            while (r.readNextStartElement()) {
                // Inside a page or a band an unknown element is an error, whereas one directly
                // under the root is skipped.
                if (r.name() != u"band")
                    return fail("Bilinmeyen öğe: " + r.name().toString());
                BandedBand b;
                b.name = r.attributes().value("name").toString();
                if (!BandedBand::kindOf(r.attributes().value("kind").toString(), &b.kind))
                    return fail("Bilinmeyen bant türü: " + r.attributes().value("kind").toString());
                b.height = number("height", 20);
                b.dataset = r.attributes().value("dataset").toString();
                b.condition = r.attributes().value("condition").toString();
                while (r.readNextStartElement()) {
                    BandedObject o;
                    const QString element = r.name().toString();
                    o.kind = element == "memo"      ? BandedObject::Kind::Memo
                             : element == "picture" ? BandedObject::Kind::Picture
                                                    : BandedObject::Kind::Line;
                    if (element != "memo" && element != "picture" && element != "line")
                        return fail("Bilinmeyen nesne: " + element);
                    // A copy is taken because the reader drops its attributes once it moves on to
                    // the memo's text.
                    const auto a = r.attributes();
                    o.name = a.value("name").toString();
                    o.rect =
                        QRectF(number("left", 0), number("top", 0), number("width", 0), number("height", 0));
                    o.fontSize = number("font-size", 10);
                    o.bold = a.value("bold") == u"1";
                    // Only "0" turns wrapping off, so a missing attribute means on, matching what
                    // toXml() omits.
                    o.wordWrap = a.value("wrap") != u"0";
                    o.alignment = alignmentOf(a.value("align").toString());
                    if (a.hasAttribute("fill"))
                        o.fill = QColor(a.value("fill").toString());
                    // A colour that does not read leaves the text black (as it is written back).
                    if (const QColor c(a.value("color").toString()); a.hasAttribute("color") && c.isValid())
                        o.colour = c;
                    o.frame = a.value("frame") == u"1";
                    o.format = a.value("format").toString();
                    if (o.kind == BandedObject::Kind::Picture)
                        o.text = a.value("file").toString();
                    // Both branches leave the reader on the object's closing tag; stopping earlier
                    // would make the band's loop descend into the object.
                    if (o.kind == BandedObject::Kind::Memo)
                        o.text = r.readElementText();
                    else
                        r.skipCurrentElement();
                    b.objects.append(o);
                }
                p.bands.append(b);
            }
            d.pages.append(p);
        } else {
            r.skipCurrentElement();
        }
    }
    // Malformed XML also makes readNextStartElement() return false, so the loops end as if the
    // element had closed. The error has to be checked here, before the design is accepted.
    if (r.hasError())
        return fail(r.errorString());
    if (d.pages.isEmpty())
        return fail("Tasarımda sayfa yok");
    *this = d;
    return true;
}

bool BandedDesign::load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + ": " + f.errorString();
        return false;
    }
    // A local string collects the reason, so that the path can be put in front of it.
    QString why;
    if (!fromXml(f.readAll(), &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

bool BandedDesign::save(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
    // writing or committing fails, the previous design file stays as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toXml()) < 0 || !f.commit()) {
        if (error)
            *error = path + ": " + f.errorString();
        return false;
    }
    return true;
}

// Returns the first match in page and band order. The pointer leads into the design's lists and
// goes stale once a list holding it changes size or the design is replaced.
BandedObject* BandedDesign::object(const QString& name) {
    for (BandedPage& p : pages)
        for (BandedBand& b : p.bands)
            for (BandedObject& o : b.objects)
                if (o.name == name)
                    return &o;
    return nullptr;
}

BandedBand* BandedDesign::band(const QString& name) {
    for (BandedPage& p : pages)
        for (BandedBand& b : p.bands)
            if (b.name == name)
                return &b;
    return nullptr;
}

// Removes only the first band of that name. Returning at once also keeps the index loop from
// running on over a shortened list.
bool BandedDesign::removeBand(const QString& name) {
    for (BandedPage& p : pages)
        for (int i = 0; i < p.bands.size(); ++i)
            if (p.bands[i].name == name) {
                p.bands.removeAt(i);
                return true;
            }
    return false;
}

// A picture or line of that name is refused, because a picture's text is its file name.
bool BandedDesign::setMemo(const QString& name, const QString& text) {
    BandedObject* o = object(name);
    if (!o || o->kind != BandedObject::Kind::Memo)
        return false;
    o->text = text;
    return true;
}

} // namespace output
