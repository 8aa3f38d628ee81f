/*
 * Builds single widgets sized for touch and gives each an object name, by which code and style
 * sheets can find it. The parent passed in owns the widget; the caller places it in a layout and
 * connects its signals.
 */
#include "TouchWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace fwui {

QPushButton* touchButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(Finger);
    b->setFocusPolicy(Qt::NoFocus);
    // Keeps QDialog from choosing the button as its default, which Enter in a field would press.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* touchCheck(const QString& name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setMinimumHeight(Finger);
    // The minimum height enlarges only the whole widget; the box that shows the tick has to be
    // sized by style.
    c->setStyleSheet("QCheckBox::indicator { width: 32px; height: 32px; }");
    return c;
}

QComboBox* touchCombo(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setMinimumHeight(Finger);
    // This sizes the rows of the drop-down list, which the minimum height of the closed box does
    // not reach. The 48 is text here and does not follow Finger.
    c->setStyleSheet("QComboBox QAbstractItemView::item { min-height: 48px; }");
    return c;
}

QTableView* rowGrid(const QString& name, int rowHeight, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    return view;
}

QListWidget* touchList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setGridSize(QSize(120, 56));
    // Icon mode lets items be dragged about by default; Static pins them to the grid.
    list->setMovement(QListView::Static);
    // Lays the cells out again when the list is resized, so the number in a row follows the width.
    list->setResizeMode(QListView::Adjust);
    QFont f = list->font();
    f.setPointSize(13);
    f.setBold(true);
    list->setFont(f);
    return list;
}

QLineEdit* touchEdit(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(Finger);
    // A limit of 0 passed to setMaxLength would let nothing be typed, so it is left out and Qt's
    // own default stays.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    QFont f = e->font();
    f.setPointSize(14);
    e->setFont(f);
    return e;
}

// Both `ok` and `cancel` must point to a variable, as they are written without a test. The buttons
// are not connected to anything here, so the caller ties them to accept and reject.
QHBoxLayout* okCancelRow(QWidget* dialog, const QString& okCaption, QPushButton** ok, QPushButton** cancel) {
    auto* row = new QHBoxLayout;
    *ok = touchButton("BtnOk", okCaption, dialog);
    *cancel = touchButton("BtnVazgec", "&Vazgeç", dialog);
    (*ok)->setStyleSheet("font-weight: bold;");
    row->addStretch(1);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    return row;
}

} // namespace fwui
