#pragma once

#include "BandedDesign.h"
#include "TemplateState.h"

#include <QDialog>

class QGraphicsScene;
class QGraphicsView;
class QTableWidget;
class QTreeWidget;

namespace outputui {

// The designer of banded reports: the design's pages, bands and objects in a tree, the chosen one's
// properties in a table, its page drawn to scale with the bands one under the other, where an object is
// dragged to its place; bands and objects added and removed, the dictionary's variables (SQLD, MFIELD, …),
// a preview over the data of the run that opened it, and save to the design's file.
class TFDesigner : public QDialog {
    Q_OBJECT
public:
    // Throws ValidationError when the file cannot be read as a design.
    TFDesigner(const QString& path, output::DesignPreparer prepare, QWidget* parent = nullptr);

    output::BandedDesign& design() { return m_design; }
    bool modified() const { return m_modified; }
    // Chooses a band of the shown page (and one of its objects); false when there is none of that name.
    bool select(const QString& band, const QString& object = {});
    void addBand(output::BandedBand::Kind kind);
    void addObject(output::BandedObject::Kind kind);
    void removeSelected();
    void preview();
    bool save();
    // The centre of an object as the page shows it, in the view's viewport (where a finger drags it).
    QPoint objectCentre(const QString& object) const;

    // The designer behind the banded runs' "&Dizayn Et" and their missing designs.
    static void install();

    QTreeWidget* Tree = nullptr;
    QTableWidget* Props = nullptr;
    QTableWidget* Variables = nullptr;
    QGraphicsView* Page = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    output::BandedPage& page() { return m_design.pages[m_page]; }
    output::BandedBand* band();
    output::BandedObject* object();
    void rebuild();
    void drawPage();
    void fillTree();
    void fillProperties();
    void fillVariables();
    void propertyChanged(int row);
    void variablesChanged();
    void objectMoved(int band, int object, const QPointF& topLeft);
    QString freeName(const QString& stem);
    void changed();

    QString m_path;
    output::DesignPreparer m_prepare;
    output::BandedDesign m_design;
    QGraphicsScene* m_scene = nullptr;
    int m_page = 0, m_band = -1, m_object = -1;
    bool m_filling = false, m_modified = false;
};

} // namespace outputui
