/*
 * Edits a banded report design held in m_design. The tree, the drawn page and the property table
 * are three views of it, and m_page, m_band and m_object say what is selected, with -1 for no band
 * or no object. An edit changes m_design, calls changed() and then has the views filled again,
 * through a queued call where a widget or item is still inside its own event. While code fills the
 * tree or a table, m_filling keeps the resulting signals from being taken for the person's edits.
 * save() writes back to the file the design was loaded from, and closeEvent() asks about changes
 * not yet saved.
 */
#include "TFDesigner.h"

#include "BandedLayout.h"
#include "BandedReports.h"
#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "PreparedReport.h"
#include "TouchButtons.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace outputui {

using output::BandedBand;
using output::BandedObject;

namespace {

constexpr double BandTitle = 16; // the strip above a band that names it

// An object on the drawn page: dragged within its band, which is told where it was left.
class ObjectItem : public QGraphicsRectItem {
public:
    ObjectItem(const QRectF& rect, double bandHeight, double pageWidth, std::function<void(QPointF)> moved)
        : QGraphicsRectItem(0, 0, std::max(rect.width(), 4.0), std::max(rect.height(), 4.0)),
          m_bandHeight(bandHeight), m_pageWidth(pageWidth), m_moved(std::move(moved)) {
        // The place is set before the flags on purpose: without ItemSendsGeometryChanges
        // itemChange() is not told of it, so an object is first drawn exactly where the design has
        // it, neither clamped nor rounded.
        setPos(rect.topLeft());
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
        if (change == ItemPositionChange) { // stays on its band
            QPointF p = value.toPointF();
            // The inner max keeps the upper bound from falling below 0, which std::clamp requires;
            // an object wider than the page is held at 0. On a page 700 wide, an object 100 wide
            // dragged to 650 ends at 600.
            p.setX(std::clamp(p.x(), 0.0, std::max(0.0, m_pageWidth - rect().width())));
            p.setY(std::clamp(p.y(), 0.0, std::max(0.0, m_bandHeight - rect().height())));
            return QPointF(std::round(p.x()), std::round(p.y()));
        }
        return QGraphicsRectItem::itemChange(change, value);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        QGraphicsRectItem::mouseReleaseEvent(event);
        // A plain click ends here too, with the position unchanged, so the receiver has to compare
        // the places before it treats this as an edit.
        m_moved(pos()); // after the drag: the design takes the new place once
    }

private:
    double m_bandHeight, m_pageWidth;
    std::function<void(QPointF)> m_moved;
};

// These are the words propertyChanged() reads back; there too, a value other than "right" and
// "center" means left.
QString alignmentName(Qt::Alignment a) {
    return a & Qt::AlignRight ? "right" : a & Qt::AlignHCenter ? "center" : "left";
}

// A comma counts as the decimal sign, so "12,5" gives 12.5. Text that is not a number, such as an
// empty cell or "1.234,5" with its two signs, gives the fallback, and the callers pass the old
// value for that.
double number(const QString& text, double fallback) {
    bool ok = false;
    const double v = QString(text).replace(',', '.').toDouble(&ok);
    return ok ? v : fallback;
}

} // namespace

// A file that cannot be loaded ends the constructor with a ValidationError before any widget is
// made, so whoever opens the designer has to expect the exception.
TFDesigner::TFDesigner(const QString& path, output::DesignPreparer prepare, QWidget* parent)
    : QDialog(parent), m_path(path), m_prepare(std::move(prepare)) {
    QString error;
    if (!m_design.load(path, &error))
        throw fw::ValidationError(error);
    // The views and edits work on the page at m_page, so an empty design is given one page to work
    // on.
    if (m_design.pages.isEmpty())
        m_design.pages.append(output::BandedPage{});
    setObjectName("FDesigner");
    setWindowTitle("Rapor Tasarımı - " + QFileInfo(path).fileName());
    resize(1200, 800);
    auto* layout = new QVBoxLayout(this);

    auto* addBandButton = new QPushButton("Bant Ekle", this);
    auto* bands = new QMenu(addBandButton);
    // addBand() runs inside fw::Guarded because an exception must not escape through Qt's signal
    // delivery.
    for (BandedBand::Kind kind : BandedBand::kinds())
        bands->addAction(BandedBand::kindName(kind), this, [this, kind] { fw::Guarded([&] { addBand(kind); }); });
    addBandButton->setMenu(bands);
    addBandButton->setMinimumHeight(48);
    auto* bar = fwui::TouchButtons::row(this, {{"Yazı Ekle", [this] { addObject(BandedObject::Kind::Memo); }},
                                               {"Resim Ekle", [this] { addObject(BandedObject::Kind::Picture); }},
                                               {"Çizgi Ekle", [this] { addObject(BandedObject::Kind::Line); }},
                                               {"Sil", [this] { removeSelected(); }},
                                               {"Önizleme", [this] { preview(); }},
                                               {"Kaydet", [this] { save(); }},
                                               {"Kapat", [this] { close(); }}});
    bar->insertWidget(0, addBandButton);
    layout->addLayout(bar);

    auto* split = new QSplitter(this);
    Tree = new QTreeWidget(split);
    Tree->setObjectName("Tree");
    Tree->setHeaderLabel("Bantlar ve Nesneler");
    m_scene = new QGraphicsScene(this);
    Page = new QGraphicsView(m_scene, split);
    Page->setObjectName("Page");
    Page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Page->setBackgroundBrush(QColor(160, 160, 160));
    auto* side = new QTabWidget(split);
    Props = new QTableWidget(0, 2, side);
    Props->setObjectName("Props");
    Props->setHorizontalHeaderLabels({"Özellik", "Değer"});
    Props->horizontalHeader()->setStretchLastSection(true);
    Props->verticalHeader()->hide();
    side->addTab(Props, "Özellikler");
    Variables = new QTableWidget(0, 2, side);
    Variables->setObjectName("Variables");
    Variables->setHorizontalHeaderLabels({"Değişken", "Değer"});
    Variables->horizontalHeader()->setStretchLastSection(true);
    Variables->verticalHeader()->hide();
    side->addTab(Variables, "Değişkenler");
    split->setStretchFactor(1, 3);
    split->setSizes({220, 700, 280});
    layout->addWidget(split, 1);

    // The tree itself is not filled again here: clearing it inside its own signal would delete the
    // item being handled. The item is null when the tree has no current entry.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_filling || !item)
            return;
        // The three roles hold the page, band and object index as fillTree() stored them, with -1
        // below the level of the entry: a band's entry carries page, band and -1.
        m_page = item->data(0, Qt::UserRole).toInt();
        m_band = item->data(0, Qt::UserRole + 1).toInt();
        m_object = item->data(0, Qt::UserRole + 2).toInt();
        drawPage();
        fillProperties();
    });
    // Column 0 holds the property's label, so only a change in column 1 is an edit.
    // propertyChanged() throws on a refused name, hence the guard.
    connect(Props, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling && column == 1)
            fw::Guarded([&] { propertyChanged(row); });
    });
    connect(Variables, &QTableWidget::cellChanged, this, [this] {
        if (!m_filling)
            variablesChanged();
    });
    // The first band is chosen before rebuild(), so the views open with its properties instead of
    // the page's.
    if (!page().bands.isEmpty())
        m_band = 0;
    rebuild();
    fillVariables();
}

// The pointer leads into the page's band list, so it must not be kept across an insert or removal
// there. Null means that no band is selected, which callers take as the page being meant.
BandedBand* TFDesigner::band() {
    return m_band >= 0 && m_band < page().bands.size() ? &page().bands[m_band] : nullptr;
}

// Null when no band is selected as well as when the band itself is. As with band(), the pointer
// holds only until the list it points into changes.
BandedObject* TFDesigner::object() {
    BandedBand* b = band();
    return b && m_object >= 0 && m_object < b->objects.size() ? &b->objects[m_object] : nullptr;
}

// Takes the first band of that name over the pages. An empty object name selects the band itself.
// When the band lacks the object, the answer is false and the selection stays as it was.
bool TFDesigner::select(const QString& bandName, const QString& objectName) {
    for (int p = 0; p < m_design.pages.size(); ++p)
        for (int b = 0; b < m_design.pages[p].bands.size(); ++b) {
            const BandedBand& found = m_design.pages[p].bands[b];
            if (found.name != bandName)
                continue;
            int o = -1;
            for (int i = 0; i < found.objects.size(); ++i)
                if (found.objects[i].name == objectName)
                    o = i;
            if (!objectName.isEmpty() && o < 0)
                return false;
            m_page = p;
            m_band = b;
            m_object = o;
            rebuild();
            return true;
        }
    return false;
}

void TFDesigner::rebuild() {
    fillTree();
    drawPage();
    fillProperties();
}

void TFDesigner::fillTree() {
    // clear() and setCurrentItem() both raise currentItemChanged; without the flag the handler
    // would overwrite the selection that this method is about to restore.
    m_filling = true;
    Tree->clear();
    QTreeWidgetItem* current = nullptr;
    for (int p = 0; p < m_design.pages.size(); ++p) {
        auto* pageItem = new QTreeWidgetItem(Tree, {m_design.pages[p].name});
        pageItem->setData(0, Qt::UserRole, p);
        pageItem->setData(0, Qt::UserRole + 1, -1);
        pageItem->setData(0, Qt::UserRole + 2, -1);
        // The page matches only without a selected band, and a band only without a selected
        // object, so at most one entry becomes the current one.
        if (p == m_page && m_band < 0)
            current = pageItem;
        for (int b = 0; b < m_design.pages[p].bands.size(); ++b) {
            const BandedBand& band = m_design.pages[p].bands[b];
            auto* bandItem = new QTreeWidgetItem(pageItem, {band.name + " (" + BandedBand::kindName(band.kind) + ")"});
            bandItem->setData(0, Qt::UserRole, p);
            bandItem->setData(0, Qt::UserRole + 1, b);
            bandItem->setData(0, Qt::UserRole + 2, -1);
            if (p == m_page && b == m_band && m_object < 0)
                current = bandItem;
            for (int o = 0; o < band.objects.size(); ++o) {
                auto* objectItem = new QTreeWidgetItem(bandItem, {band.objects[o].name});
                objectItem->setData(0, Qt::UserRole, p);
                objectItem->setData(0, Qt::UserRole + 1, b);
                objectItem->setData(0, Qt::UserRole + 2, o);
                if (p == m_page && b == m_band && o == m_object)
                    current = objectItem;
            }
        }
    }
    Tree->expandAll();
    if (current)
        Tree->setCurrentItem(current);
    m_filling = false;
}

void TFDesigner::drawPage() {
    // This deletes the drawn items, so drawPage() must not run while one of them is still handling
    // a mouse event; objectMoved() queues its rebuild for that reason.
    m_scene->clear();
    const output::BandedPage& p = page();
    const double width = p.printableWidth();
    // Bands are stacked with their title strips: with a first band 20 high, its title lies at 0,
    // its body at 16, and the second title at 36.
    double y = 0;
    for (int b = 0; b < p.bands.size(); ++b) {
        const BandedBand& band = p.bands[b];
        auto* title = m_scene->addRect(0, y, width, BandTitle, QPen(Qt::NoPen),
                                       b == m_band && m_object < 0 ? QColor(255, 255, 170) : QColor(220, 220, 220));
        auto* label = m_scene->addSimpleText(band.name + "  " + BandedBand::kindName(band.kind) +
                                             (band.dataset.isEmpty() ? QString() : "  " + band.dataset));
        // The strip's y is part of its rectangle while its item position stays at 0,0, so the
        // label's scene coordinates remain right once it becomes a child of the strip.
        label->setPos(4, y + 1);
        label->setParentItem(title);
        y += BandTitle;
        auto* body = m_scene->addRect(0, 0, width, band.height, QPen(QColor(190, 190, 190)), Qt::white);
        body->setPos(0, y); // the band's objects stand in the band's own units
        for (int o = 0; o < band.objects.size(); ++o) {
            const BandedObject& obj = band.objects[o];
            // The callback carries indexes rather than pointers, as a pointer could go stale when
            // the lists change. The indexes fit the design as drawn, so a change in the order or
            // number of bands or objects needs a redraw.
            auto* item = new ObjectItem(obj.rect, band.height, width,
                                        [this, b, o](QPointF at) { objectMoved(b, o, at); });
            item->setParentItem(body);
            // objectCentre() finds the item again by this name.
            item->setData(0, obj.name);
            const bool chosen = b == m_band && o == m_object;
            item->setPen(QPen(chosen ? Qt::red : QColor(0, 0, 160), chosen ? 2 : 1, Qt::DashLine));
            if (obj.fill.isValid())
                item->setBrush(obj.fill);
            if (obj.kind != BandedObject::Kind::Line) {
                // A picture is shown as its name in brackets, for example "[Picture1]", and its
                // file is not opened here; a memo shows its raw text, with expressions not worked
                // out.
                auto* text = new QGraphicsSimpleTextItem(
                    obj.kind == BandedObject::Kind::Picture ? "[" + obj.name + "]" : obj.text, item);
                QFont f = text->font();
                // A font size of 12 is drawn at 9 points, and small sizes stop at 4 so that the
                // text stays visible.
                f.setPointSizeF(std::max(4.0, obj.fontSize * 0.75));
                f.setBold(obj.bold);
                text->setFont(f);
                text->setBrush(obj.colour);
                // Text longer than its box is cut off at the box's edge instead of running over
                // its neighbours.
                item->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
            }
        }
        y += band.height;
    }
    // The scene gets a border of 8 units on each side, which is why 16 is added to both the width
    // and the height.
    m_scene->setSceneRect(-8, -8, width + 16, y + 16);
}

void TFDesigner::objectMoved(int bandIndex, int objectIndex, const QPointF& topLeft) {
    BandedObject& obj = page().bands[bandIndex].objects[objectIndex];
    m_band = bandIndex;
    m_object = objectIndex;
    // Both a click and a drag select the object, but only a new place marks the design as changed.
    // moveTopLeft() keeps the size.
    if (topLeft != obj.rect.topLeft()) {
        obj.rect.moveTopLeft(topLeft);
        changed();
    }
    // Redrawn later: the item that was dragged is still handling its mouse release.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// The point is in the coordinates of the view's viewport. Only the current page is drawn, so an
// object of another page gives a null point, as does an unknown name.
QPoint TFDesigner::objectCentre(const QString& name) const {
    for (QGraphicsItem* item : m_scene->items())
        if (item->data(0).toString() == name)
            return Page->mapFromScene(item->sceneBoundingRect().center());
    return {};
}

void TFDesigner::fillProperties() {
    m_filling = true;
    QList<std::pair<QString, QString>> rows;
    QSet<int> fixed; // shown, not changed here
    if (const BandedObject* o = object()) {
        const QString kind = o->kind == BandedObject::Kind::Memo      ? "Yazı"
                             : o->kind == BandedObject::Kind::Picture ? "Resim"
                                                                      : "Çizgi";
        // propertyChanged() recognises a property by these labels, so a label changed here must be
        // changed there as well, or its edits are ignored.
        rows = {{"Ad", o->name},
                {"Tür", kind},
                {"Sol", QString::number(o->rect.left())},
                {"Üst", QString::number(o->rect.top())},
                {"Genişlik", QString::number(o->rect.width())},
                {"Yükseklik", QString::number(o->rect.height())},
                {o->kind == BandedObject::Kind::Picture ? "Dosya" : "Metin", o->text},
                {"Yazı Boyu", QString::number(o->fontSize)},
                {"Kalın", o->bold ? "1" : "0"},
                {"Hizalama", alignmentName(o->alignment)},
                {"Biçim", o->format},
                {"Satır Kaydır", o->wordWrap ? "1" : "0"},
                {"Çerçeve", o->frame ? "1" : "0"}};
        // Row 1 is the kind, which is settled when the object is added.
        fixed << 1;
    } else if (const BandedBand* b = band()) {
        rows = {{"Ad", b->name},
                {"Tür", BandedBand::kindName(b->kind)},
                {"Yükseklik", QString::number(b->height)},
                {"Veri", b->dataset},
                {"Koşul", b->condition}};
        fixed << 1;
    } else {
        const output::BandedPage& p = page();
        rows = {{"Ad", p.name},
                {"Genişlik (mm)", QString::number(p.widthMm)},
                {"Yükseklik (mm)", QString::number(p.heightMm)},
                {"Kenar (mm)", QString::number(p.marginMm)},
                {"Yatay", p.landscape ? "1" : "0"}};
    }
    Props->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* key = new QTableWidgetItem(rows[r].first);
        key->setFlags(Qt::ItemIsEnabled);
        Props->setItem(r, 0, key);
        auto* value = new QTableWidgetItem(rows[r].second);
        if (fixed.contains(r))
            value->setFlags(Qt::ItemIsEnabled);
        Props->setItem(r, 1, value);
    }
    m_filling = false;
}

void TFDesigner::propertyChanged(int row) {
    const QString key = Props->item(row, 0)->text();
    const QString value = Props->item(row, 1)->text();
    if (key == "Ad") {
        if (value.trimmed().isEmpty())
            throw fw::ValidationError("Ad boş olamaz.");
        // The unchanged name passes first, because the lookup would otherwise find the selected
        // object or band itself and refuse it.
        if (value != (object() ? object()->name : band() ? band()->name : page().name) &&
            (m_design.object(value) || m_design.band(value)))
            throw fw::ValidationError(value + " adı tasarımda zaten var.");
    }
    // Numbers that cannot be read keep the old value, and sizes have a floor: a width of "-5"
    // becomes 0. moveLeft() and moveTop() shift the box, where setLeft() and setTop() would resize
    // it. Unlike a drag, a typed place is not held within the band.
    if (BandedObject* o = object()) {
        if (key == "Ad")
            o->name = value.trimmed();
        else if (key == "Sol")
            o->rect.moveLeft(number(value, o->rect.left()));
        else if (key == "Üst")
            o->rect.moveTop(number(value, o->rect.top()));
        else if (key == "Genişlik")
            o->rect.setWidth(std::max(0.0, number(value, o->rect.width())));
        else if (key == "Yükseklik")
            o->rect.setHeight(std::max(0.0, number(value, o->rect.height())));
        else if (key == "Metin" || key == "Dosya")
            o->text = value;
        else if (key == "Yazı Boyu")
            o->fontSize = std::max(1.0, number(value, o->fontSize));
        else if (key == "Kalın")
            o->bold = value.trimmed() == "1";
        else if (key == "Hizalama")
            o->alignment = value == "right" ? Qt::AlignRight : value == "center" ? Qt::AlignHCenter : Qt::AlignLeft;
        else if (key == "Biçim")
            o->format = value.trimmed();
        else if (key == "Satır Kaydır")
            o->wordWrap = value.trimmed() == "1";
        else if (key == "Çerçeve")
            o->frame = value.trimmed() == "1";
    } else if (BandedBand* b = band()) {
        // A band keeps a height of at least 1: "0" becomes 1, and text that is no number leaves
        // the height alone.
        if (key == "Ad")
            b->name = value.trimmed();
        else if (key == "Yükseklik")
            b->height = std::max(1.0, number(value, b->height));
        else if (key == "Veri")
            b->dataset = value.trimmed();
        else if (key == "Koşul")
            b->condition = value.trimmed();
    } else {
        // Paper sides below 20 mm are raised to 20, and the margin is held between 0 and 50 mm, so
        // "80" becomes 50.
        output::BandedPage& p = page();
        if (key == "Ad")
            p.name = value.trimmed();
        else if (key == "Genişlik (mm)")
            p.widthMm = std::max(20.0, number(value, p.widthMm));
        else if (key == "Yükseklik (mm)")
            p.heightMm = std::max(20.0, number(value, p.heightMm));
        else if (key == "Kenar (mm)")
            p.marginMm = std::clamp(number(value, p.marginMm), 0.0, 50.0);
        else if (key == "Yatay")
            p.landscape = value.trimmed() == "1";
    }
    changed();
    // Queued because the table is still reporting the edited cell, and filling it now would
    // replace that very item. The refill also shows the value as it was taken, such as 20 after
    // "5" for the paper width.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void TFDesigner::fillVariables() {
    m_filling = true;
    Variables->setRowCount(int(m_design.variables.size()) + 1); // the last row adds one
    int r = 0;
    for (auto it = m_design.variables.begin(); it != m_design.variables.end(); ++it, ++r) {
        Variables->setItem(r, 0, new QTableWidgetItem(it.key()));
        Variables->setItem(r, 1, new QTableWidgetItem(it.value()));
    }
    Variables->setItem(r, 0, new QTableWidgetItem);
    Variables->setItem(r, 1, new QTableWidgetItem);
    m_filling = false;
}

// The map is built anew from the table, so clearing a name removes its variable, and of two rows
// with the same name the lower one wins. The empty last row is skipped until it gets a name.
void TFDesigner::variablesChanged() {
    QMap<QString, QString> variables;
    for (int r = 0; r < Variables->rowCount(); ++r) {
        const QString name = Variables->item(r, 0) ? Variables->item(r, 0)->text() : QString();
        if (!name.trimmed().isEmpty()) // a variable's name is kept as written: " 100B" begins with a space
            variables[name] = Variables->item(r, 1) ? Variables->item(r, 1)->text() : QString();
    }
    m_design.variables = variables;
    changed();
    // The refill brings back an empty last row and sorts the rows by name; it is queued since the
    // table is still inside its signal.
    QMetaObject::invokeMethod(this, [this] { fillVariables(); }, Qt::QueuedConnection);
}

// Objects and bands share the numbering, and the lowest free number is taken: with Memo1 and Memo3
// in the design, "Memo" gives Memo2.
QString TFDesigner::freeName(const QString& stem) {
    for (int k = 1;; ++k)
        if (!m_design.object(stem + QString::number(k)) && !m_design.band(stem + QString::number(k)))
            return stem + QString::number(k);
}

void TFDesigner::addBand(BandedBand::Kind kind) {
    BandedBand b;
    b.kind = kind;
    b.name = freeName(BandedBand::kindName(kind));
    b.height = 20;
    if (kind == BandedBand::Kind::MasterData || kind == BandedBand::Kind::DetailData)
        b.dataset = kind == BandedBand::Kind::MasterData ? "frDB" : "frDB2";
    // In the order the bands print, after the last of its kind or before the first that prints later.
    const QList<BandedBand::Kind> order = BandedBand::kinds();
    // The end of the page is the place when no band prints later. The strict comparison puts a new
    // band behind those of its own kind: between kinds that print first and third, one that prints
    // second goes in at index 1.
    int at = int(page().bands.size());
    for (int i = 0; i < page().bands.size(); ++i)
        if (order.indexOf(page().bands[i].kind) > order.indexOf(kind)) {
            at = i;
            break;
        }
    page().bands.insert(at, b);
    // Inserting shifts the later bands, so the selection is set to the new band's index rather
    // than left on the old one.
    m_band = at;
    m_object = -1;
    changed();
    rebuild();
}

void TFDesigner::addObject(BandedObject::Kind kind) {
    BandedBand* b = band();
    if (!b)
        throw fw::ValidationError("Önce nesnenin konacağı bandı seçiniz.");
    // The new object starts in the band's upper left corner. A line is 200 by 1; a memo or picture
    // is 100 by 16, but no higher than the band, so it gets a height of 10 in a band of 10. The
    // memo serves as the base for the other kinds, whose kind is set just below.
    BandedObject o = BandedObject::memo(
        freeName(kind == BandedObject::Kind::Memo ? "Memo" : kind == BandedObject::Kind::Picture ? "Picture" : "Line"),
        {0, 0, kind == BandedObject::Kind::Line ? 200.0 : 100.0,
         kind == BandedObject::Kind::Line ? 1.0 : std::min(16.0, b->height)});
    o.kind = kind;
    b->objects.append(o);
    m_object = int(b->objects.size()) - 1;
    changed();
    rebuild();
}

void TFDesigner::removeSelected() {
    BandedBand* b = band();
    if (!b)
        return;
    // An object goes without a question and leaves its band selected. A band takes its objects
    // with it, so it is asked about first, and afterwards the page is what is selected. With the
    // page selected nothing is removed.
    if (object()) {
        b->objects.removeAt(m_object);
        m_object = -1;
    } else {
        if (!fw::AskYesNo(b->name + " bandı nesneleriyle silinecektir ; Emin misiniz ?"))
            return;
        page().bands.removeAt(m_band);
        m_band = -1;
    }
    changed();
    rebuild();
}

void TFDesigner::preview() {
    // The design in memory is prepared, unsaved edits included. With m_prepare it runs over the
    // data of the run that opened the designer; otherwise the layout prepares the design by
    // itself.
    const output::PreparedReport report = m_prepare ? m_prepare(m_design) : output::BandedLayout(m_design).prepare();
    output::BandedReports::preview(report, QFileInfo(m_path).fileName());
}

bool TFDesigner::save() {
    QString error;
    // A failed save throws before m_modified is cleared, so the design still counts as changed and
    // closeEvent() will ask again.
    if (!m_design.save(m_path, &error))
        throw fw::ValidationError(error);
    m_modified = false;
    return true;
}

void TFDesigner::changed() {
    m_modified = true;
}

void TFDesigner::closeEvent(QCloseEvent* event) {
    // When save() throws, fw::Guarded gives false and the window stays open. Answering no runs
    // through without an exception, so the window closes and the edits are dropped.
    if (m_modified && !fw::Guarded([this] {
            if (fw::AskYesNo("Tasarımdaki değişiklikler kaydedilsin mi ?"))
                save();
        })) {
        event->ignore(); // not saved: the design stays open
        return;
    }
    // Cleared so that a second close event does not ask again about edits already dropped.
    m_modified = false;
    QDialog::closeEvent(event);
}

void TFDesigner::install() {
    output::Templates().OpenDesigner = [](const QString& path, const output::DesignPreparer& prepare) {
        // The designer keeps its own copy of prepare and lives until exec() returns, so the caller
        // waits here. An error from loading the file leaves through this call.
        TFDesigner designer(path, prepare);
        designer.exec();
        return true;
    };
}

} // namespace outputui
