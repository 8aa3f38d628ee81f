/*
 * Edits a record's detail rows in a grid over a dataset with cached updates, so posting a row here
 * keeps it pending until the record is saved. setDataSet must come first because it creates the
 * model, and setDesign does nothing without one. Rows are added, deleted and reloaded on the
 * dataset itself, and refresh then brings the view up to date. m_added remembers a new row as it
 * was created, which is how an untouched one is recognised.
 */
#include "RecordDetailGrid.h"

#include "DataSetModel.h"
#include "EditButtonDelegate.h"
#include "Errors.h"
#include "Guarded.h"
#include "TDDSet.h"

#include <QKeyEvent>

namespace formsui {

using forms::FormDesign;

namespace {

QList<DataSetModel::Column> shownColumns(const QList<FormDesign::Column>& columns) {
    QList<DataSetModel::Column> shown;
    for (const FormDesign::Column& c : columns)
        shown.append({c.field, c.caption, {}, {}, Qt::blue, Qt::white});
    return shown;
}

} // namespace

RecordDetailGrid::RecordDetailGrid(QWidget* parent) : QTableView(parent) {
    setObjectName("RDBD");
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    auto* delegate = new EditButtonDelegate(this);
    m_buttonDelegate = delegate;
    connect(delegate, &EditButtonDelegate::buttonClicked, this, [this](const QModelIndex& at) {
        if (!m_set || at.column() >= m_columns.size())
            return;
        // Puts the dataset on the clicked row first, so that a handler of the signal works on the
        // right record. The refresh afterwards shows what it changed.
        m_set->moveTo(at.row());
        emit editButtonClicked(m_columns[at.column()].field.toUpper());
        refresh();
    });
}

void RecordDetailGrid::setDataSet(fw::TDDSet* set, const QList<FormDesign::Column>& columns) {
    m_set = set;
    // Must be on before any row is posted, or the change would not be held back until the record
    // is saved.
    set->eCachedUpdates = true;
    m_columns = columns;
    delete m_model;
    m_model = new DataSetModel(set, shownColumns(columns), this);
    setModel(m_model);
}

void RecordDetailGrid::setDesign(const QList<FormDesign::Column>& columns, const QString& buttonColumn,
                                 const QString& autoColumn) {
    if (!m_model)
        return;
    m_columns = columns;
    m_buttonColumn = buttonColumn;
    m_autoColumn = autoColumn;
    m_model->setColumns(shownColumns(columns));
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].width);
        // Clears the delegates of an earlier design, otherwise a button column that has moved
        // would leave its button behind.
        setItemDelegateForColumn(i, nullptr);
    }
    const int button = columnOf(buttonColumn);
    if (button >= 0)
        setItemDelegateForColumn(button, m_buttonDelegate);
}

int RecordDetailGrid::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordDetailGrid::reload() {
    if (!m_set)
        return;
    // Pending changes are dropped first, so an open dataset goes back to its stored rows and only
    // a closed one needs opening.
    m_set->cancelUpdates();
    if (!m_set->active())
        m_set->open();
    refresh();
}

void RecordDetailGrid::refresh() {
    if (m_model)
        m_model->refresh();
}

bool RecordDetailGrid::lastRowUntouched() const {
    const int last = m_set ? m_set->recordCount() - 1 : -1;
    // The pending test matters because m_added can outlive its row: a last row that is already
    // stored must never count as untouched. The size test covers an empty or outdated snapshot.
    if (last < 0 || !m_set->isPendingInsert(last) || m_added.size() != m_set->fields().size())
        return false;
    for (int i = 0; i < m_added.size(); ++i)
        if (m_set->valueAt(last, m_set->fields()[i].name) != m_added[i])
            return false;
    return true;
}

void RecordDetailGrid::dropUntouchedRow() {
    if (!lastRowUntouched())
        return;
    m_set->moveTo(m_set->recordCount() - 1);
    m_set->del();
    m_added.clear();
    refresh();
}

void RecordDetailGrid::addRow() {
    if (!m_set)
        return;
    if (!m_set->active())
        m_set->openEmpty();
    // Pressing Insert twice without typing therefore gives one new row, and the second press just
    // returns to it.
    if (!lastRowUntouched()) {
        if (!m_set->append())
            throw fw::ValidationError("Bu listeye kayıt eklenemez.");
        m_set->post(); // kept in the grid until the record is saved
        // The snapshot is taken after the post, so values the dataset filled in by itself don't
        // count as typing.
        m_added.clear();
        for (const fw::DataField& f : m_set->fields())
            m_added << m_set->value(f.name);
        refresh();
    }
    const int column = columnOf(m_autoColumn);
    // Must follow refresh, whose reset clears the current cell. Without an automatic column the
    // first cell is selected but not opened.
    const QModelIndex at = m_model->index(m_set->recordCount() - 1, column >= 0 ? column : 0);
    setCurrentIndex(at);
    if (column >= 0)
        edit(at);
}

void RecordDetailGrid::deleteCurrentRow() {
    if (!m_set || m_set->isEmpty())
        return;
    // Without a current cell, for example after a reset, the dataset's own position decides.
    const int row = currentIndex().isValid() ? currentIndex().row() : m_set->recNo();
    if (!m_set->moveTo(row))
        return;
    if (!m_set->del())
        throw fw::ValidationError("Bu listeden kayıt silinemez.");
    refresh();
}

void RecordDetailGrid::keyPressEvent(QKeyEvent* event) {
    // No current cell counts as the last row, so Down also starts a row in an empty grid. With
    // three rows, Down on row index 2 adds one and on index 1 just moves.
    const bool last = !currentIndex().isValid() || currentIndex().row() == m_model->rowCount() - 1;
    if (m_set && state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && last))) {
        // addRow may throw a refusal, which must not escape from a Qt event handler.
        fw::Guarded([this] { addRow(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace formsui
