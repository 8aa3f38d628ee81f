#pragma once

#include <QStringList>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

namespace fwui {

// The least height of anything a finger touches.
constexpr int Finger = 48;

// Widgets of the touch screens, large enough for a finger. Buttons never take
// the focus, so that they act on the field a person was typing into.
QPushButton* touchButton(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* touchCheck(const QString& name, const QString& caption, QWidget* parent);
QComboBox* touchCombo(const QString& name, const QStringList& items, QWidget* parent);
// A list of large touch cells, several to a row.
QListWidget* touchList(const QString& name, QWidget* parent);
// A grid of whole rows, one chosen at a time, rows `rowHeight` high.
QTableView* rowGrid(const QString& name, int rowHeight, QWidget* parent);
// A field that holds no more than its column (`maxLength` 0: no limit).
QLineEdit* touchEdit(const QString& name, int maxLength, QWidget* parent);
// The row at the foot of a touch dialog: `okCaption` ("BtnOk", in bold) and "&Vazgeç" ("BtnVazgec").
QHBoxLayout* okCancelRow(QWidget* dialog, const QString& okCaption, QPushButton** ok, QPushButton** cancel);

} // namespace fwui
