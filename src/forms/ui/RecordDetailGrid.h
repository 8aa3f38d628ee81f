#pragma once

#include "FormDesign.h"

#include <QTableView>

namespace fw {
class TDDSet;
}

namespace formsui {

class DataSetModel;

// The record page's grid of the record's own rows (its lines, `RDBD`). Its dataset keeps every change
// until the record is saved with it, or drops them all when the record is cancelled. A new row comes
// with Insert, or with Down on the last row, and opens the chosen column at once; one column carries a
// "…" button that asks the screen for the value.
class RecordDetailGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordDetailGrid(QWidget* parent = nullptr);
    // The dataset (made to keep its changes) and its columns as the screen designed them.
    void setDataSet(fw::TDDSet* set, const QList<forms::FormDesign::Column>& columns);
    fw::TDDSet* dataSet() const { return m_set; }
    // The columns as the design file has them, and its two settings (upper-cased field names).
    void setDesign(const QList<forms::FormDesign::Column>& columns, const QString& buttonColumn,
                   const QString& autoColumn);
    // The record's rows read again; what was not saved is dropped.
    void reload();
    // Shows the rows as the dataset has them now.
    void refresh();
    // A new row at the end; while the last one added is still untouched, that one is the new row.
    void addRow();
    // The last row added, dropped while nobody has typed into it (a stray key leaves no empty line).
    void dropUntouchedRow();
    // "Satır &Sil  ": the current row, gone from the record when it is saved.
    void deleteCurrentRow();

signals:
    void editButtonClicked(const QString& field);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int columnOf(const QString& field) const;
    bool lastRowUntouched() const;

    fw::TDDSet* m_set = nullptr;
    DataSetModel* m_model = nullptr;
    QList<forms::FormDesign::Column> m_columns;
    QString m_buttonColumn, m_autoColumn;
    QAbstractItemDelegate* m_buttonDelegate = nullptr;
    QVector<QVariant> m_added; // the last row added, as it was added
};

} // namespace formsui
