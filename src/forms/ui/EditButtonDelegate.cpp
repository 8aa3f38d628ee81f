/*
 * Extends the standard cell editor with a trailing button that ends the edit and then reports the
 * cell.
 */
#include "EditButtonDelegate.h"

#include <QAction>
#include <QLineEdit>
#include <QPersistentModelIndex>

namespace formsui {

QWidget* EditButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Spin boxes and date editors aren't line edits themselves but contain one. An editor with no
    // line edit, such as a combo box that can't be typed in, is returned without a button.
    if (!edit && editor)
        edit = editor->findChild<QLineEdit*>(); // the text part of a date or number editor
    if (!edit)
        return editor;
    QAction* button = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    button->setObjectName("EditButton");
    button->setText("…");
    button->setToolTip("…");
    // createEditor is const, while emitting the signals needs a non-const object.
    auto* self = const_cast<EditButtonDelegate*>(this);
    // Committing can change or reset the model, so a plain index might go stale before
    // buttonClicked. The persistent one turns invalid instead, and the signal is then skipped.
    const QPersistentModelIndex at(index);
    connect(button, &QAction::triggered, self, [self, editor, at] {
        emit self->commitData(editor);
        emit self->closeEditor(editor);
        if (at.isValid())
            emit self->buttonClicked(at);
    });
    return editor;
}

} // namespace formsui
