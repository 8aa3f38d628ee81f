#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace fw {
class TDDSet;
}

namespace fwui {

// Shows a TDDSet in a grid: one column per named field. Edits go through the
// dataset's own rules and are posted at once; a refusal is shown and the row
// keeps its stored value. Boolean fields are check boxes, secret fields never
// show their value.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        bool readOnly = false;
    };
    DataSetModel(fw::TDDSet* data, QList<Column> columns, QObject* parent = nullptr);

    fw::TDDSet* dataSet() const { return m_data; }
    // Re-reads after the dataset was reopened or changed elsewhere.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool isBoolean(int column) const;
    fw::TDDSet* m_data;
    QList<Column> m_columns;
};

} // namespace fwui
