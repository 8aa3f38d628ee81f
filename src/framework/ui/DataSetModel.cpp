/*
 * Presents a dataset as a Qt table without copying its rows: each read asks the dataset by row
 * number and field name. An edit moves the dataset to the row, changes one field and posts it in
 * the same call, so no unsaved edits build up in the model. The view hears of changes made
 * elsewhere only through refresh(). The dataset is not owned and must outlive the model.
 */
#include "DataSetModel.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "TDDSet.h"

namespace fwui {

using fw::TDDSet;

DataSetModel::DataSetModel(TDDSet* data, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_data(data), m_columns(std::move(columns)) {}

// An empty reset is enough, as no rows are cached: attached views drop their indexes and selection
// and ask for everything again.
void DataSetModel::refresh() {
    beginResetModel();
    endResetModel();
}

// Table cells have no children, hence 0 for a valid parent; a closed dataset counts as empty
// without being asked for its records.
int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_data->active() ? 0 : m_data->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// hasField() comes first so that field() is not asked for a name the dataset lacks.
bool DataSetModel::isBoolean(int column) const {
    return m_data->hasField(m_columns[column].field) &&
           m_data->field(m_columns[column].field).kind == fw::FieldKind::Boolean;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QString field = m_columns[index.column()].field;
    const QVariant v = m_data->valueAt(index.row(), field);
    // Boolean cells answer only the check state; returning nothing for the other roles keeps a 0
    // or 1 from appearing beside the box.
    if (isBoolean(index.column())) {
        if (role == Qt::CheckStateRole)
            return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The mask is six asterisks whatever the length of the value, and an empty value stays blank.
    // An editor gets an empty string through EditRole, not the stored value.
    if (TDDSet::isSecretField(field))
        return role == Qt::DisplayRole && !v.toString().isEmpty() ? QVariant("******") : QVariant(QString());
    return role == Qt::DisplayRole ? QVariant(TDDSet::displayText(v, m_data->field(field).kind)) : v;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || m_columns[index.column()].readOnly)
        return f;
    return isBoolean(index.column()) ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    QVariant v = value;
    // Qt::Checked is 2 but the field stores 1, so the state is converted; any other state becomes
    // 0.
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    // Turns true only through post(): a refused moveTo() or edit() leaves the lambda early with
    // the flag still false.
    bool posted = false;
    fw::Guarded([&] {
        if (!m_data->moveTo(index.row()) || !m_data->edit())
            return;
        m_data->setValue(m_columns[index.column()].field, v);
        posted = m_data->post();
    });
    if (!posted) {
        // The failure may have come before editing began, so cancel() is called only while an edit
        // or insert is open.
        if (m_data->state() == fw::DataSetState::Edit || m_data->state() == fw::DataSetState::Insert)
            m_data->cancel(); // the row stays as stored
        return false;
    }
    // Announces the whole row, so the views redraw its other columns too and not just the edited
    // cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

} // namespace fwui
