#pragma once

#include <QStyledItemDelegate>

namespace formsui {

// A cell editor with a "…" button at its end. The button keeps what was typed, closes the editor and
// asks the screen for the value (a chooser) through buttonClicked.
class EditButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void buttonClicked(const QModelIndex& index);
};

} // namespace formsui
