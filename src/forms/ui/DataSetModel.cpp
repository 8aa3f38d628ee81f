/*
 * Adapts a dataset to Qt's table model, with no copy of the rows: the view's row number is the
 * dataset's record number, and the column list maps each column to a field name. Reads go through
 * valueAt, while a write moves the dataset to the row, edits, sets and posts in one call. Since
 * the model can't notice changes made directly on the dataset, whoever makes them must call
 * refresh afterwards.
 */
#include "DataSetModel.h"

#include "Errors.h"
#include "FieldText.h"
#include "Guarded.h"
#include "Messages.h"
#include "TDDSet.h"

#include <QDateTime>

namespace formsui {

using fw::TDDSet;

DataSetModel::DataSetModel(TDDSet* data, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_data(data), m_columns(std::move(columns)) {}

// An empty reset is enough because no values are cached here. It also makes attached views drop
// their selection, current cell and open editors, so callers that need a current cell must set it
// again.
void DataSetModel::refresh() {
    beginResetModel();
    endResetModel();
}

void DataSetModel::setColumns(QList<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void DataSetModel::setColumnLook(int column, const QColor& background, const QColor& titleBackground,
                                 const QColor& titleColour) {
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].background = background;
    m_columns[column].titleBackground = titleBackground;
    m_columns[column].titleColour = titleColour;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // With no rows the last index would be row -1, so the cell signal is sent only when there is
    // something to repaint.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells in a flat table have no children. A closed dataset
    // counts as empty.
    return parent.isValid() || !m_data->active() ? 0 : m_data->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

bool DataSetModel::isBoolean(int column) const {
    // hasField comes first so that field() is asked only for names the dataset has.
    return m_data->hasField(m_columns[column].field) &&
           m_data->field(m_columns[column].field).kind == fw::FieldKind::Boolean;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QString field = m_columns[index.column()].field;
    // Answered before the field check, so a column the dataset lacks still gets its background.
    if (role == Qt::BackgroundRole)
        return m_columns[index.column()].background.isValid() ? QVariant(m_columns[index.column()].background)
                                                              : QVariant();
    if (!m_data->hasField(field))
        return {}; // a column the design names but the dataset lacks stays empty
    const QVariant v = m_data->valueAt(index.row(), field);
    if (isBoolean(index.column())) {
        if (role == Qt::CheckStateRole)
            return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        // A Boolean cell gives no text for any other role, so only the check box appears.
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The mask has six stars whatever the length of the value, and an empty secret shows as empty.
    // The edit role gets an empty string, so the value doesn't leave through that path either.
    if (TDDSet::isSecretField(field) || (SecretCell && SecretCell(index.row(), field)))
        return role == Qt::DisplayRole && !v.toString().isEmpty() ? QVariant("******") : QVariant(QString());
    const fw::DataField& f = m_data->field(field);
    // The edit role returns a QTime even for null, because Qt's delegate picks the editor from the
    // value's type.
    if (f.clockTime) // typed in the grid as a time of day
        return role == Qt::DisplayRole ? QVariant(forms::FieldText::show(f, v))
                                       : QVariant(v.isNull() ? QTime() : v.toDateTime().time());
    return role == Qt::DisplayRole ? QVariant(TDDSet::displayText(v, f.kind)) : v;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section < m_columns.size()) {
        const Column& c = m_columns[section];
        switch (role) {
        case Qt::DisplayRole:
            return c.caption;
        case Qt::BackgroundRole:
            return c.titleBackground.isValid() ? QVariant(c.titleBackground) : QVariant();
        case Qt::ForegroundRole:
            return c.titleColour.isValid() ? QVariant(c.titleColour) : QVariant();
        case Qt::TextAlignmentRole:
            return c.rightAligned ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A password is set by its own command, never typed into a grid.
    if (!index.isValid() || m_readOnly || m_columns[index.column()].readOnly ||
        TDDSet::isSecretField(m_columns[index.column()].field) ||
        !m_data->hasField(m_columns[index.column()].field) ||
        (SecretCell && SecretCell(index.row(), m_columns[index.column()].field)))
        return f;
    return isBoolean(index.column()) ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    // Set only by the last statement in the guarded block, so an early return or an exception at
    // any step leaves it false and leads to the cancel below.
    bool posted = false;
    fw::Guarded([&] {
        if (!m_data->moveTo(index.row()) || !m_data->edit())
            return;
        const QString& field = m_columns[index.column()].field;
        // The time editor hands back a bare QTime, which is converted to the field's own clock
        // value before it is stored.
        if (m_data->field(field).clockTime && v.typeId() == QMetaType::QTime)
            v = forms::FieldText::clockValue(v.toTime());
        m_data->setValue(field, v);
        posted = m_data->post();
    });
    if (!posted) {
        // The failure may have come before edit() took effect, so cancel is called only when an
        // edit or insert is really open.
        if (m_data->state() == fw::DataSetState::Edit || m_data->state() == fw::DataSetState::Insert)
            m_data->cancel(); // the row stays as stored
        return false;
    }
    // Signals the whole row, so other columns that changed with the post are redrawn too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

} // namespace formsui
