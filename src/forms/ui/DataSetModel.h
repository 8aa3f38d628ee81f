#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>

namespace fw {
class TDDSet;
}

namespace formsui {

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
        // Optional looks: the cells' background, the title's background and text, right-aligned titles.
        QColor background, titleBackground, titleColour;
        bool rightAligned = false;
    };
    DataSetModel(fw::TDDSet* data, QList<Column> columns, QObject* parent = nullptr);

    fw::TDDSet* dataSet() const { return m_data; }
    // Re-reads after the dataset was reopened or changed elsewhere.
    void refresh();
    // The columns shown, replaced (a form's design read again).
    void setColumns(QList<Column> columns);
    const QList<Column>& columns() const { return m_columns; }
    void setColumnLook(int column, const QColor& background, const QColor& titleBackground,
                       const QColor& titleColour);
    // The whole grid read-only (a list whose edit command is not allowed).
    void setReadOnly(bool on) { m_readOnly = on; }
    // Cells that hold a secret beyond the password fields (a row of settings that is a password):
    // shown masked and never edited in the grid.
    std::function<bool(int row, const QString& field)> SecretCell;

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
    bool m_readOnly = false;
};

} // namespace formsui
