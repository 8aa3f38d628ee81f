#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;

namespace posui {

// A modal grid of touch cells, five across and ten down on a page, one per
// row of a list; "&Seç" closes with the touched row chosen.
class TouchPicker : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString code;
        QString name;
    };
    TouchPicker(const QString& caption, const QList<Entry>& entries, QWidget* parent = nullptr);
    // The code of the chosen row; empty when none was touched.
    QString chosenCode() const;

private:
    QList<Entry> m_entries;
    QButtonGroup* m_cells;
};

// "Depart Seç" over the terminal's departments.
class TFDepartSec : public TouchPicker {
    Q_OBJECT
public:
    TFDepartSec(const QList<Entry>& departments, QWidget* parent = nullptr)
        : TouchPicker("Depart Seç", departments, parent) {}
};

// "Garson Seç" over the waiters.
class TFgarsonSec : public TouchPicker {
    Q_OBJECT
public:
    TFgarsonSec(const QList<Entry>& waiters, QWidget* parent = nullptr)
        : TouchPicker("Garson Seç", waiters, parent) {}
};

} // namespace posui
