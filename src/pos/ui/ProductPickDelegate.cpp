/*
 * Lets a grid cell take a product from a drop-down. createEditor fills the list from the
 * m_products callback, and a pick commits and closes the editor at once. setModelData then stores
 * the code under Qt::UserRole and the name as the cell's text.
 */
#include "ProductPickDelegate.h"

#include <QComboBox>
#include <QTimer>

namespace posui {

QWidget* ProductPickDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const {
    auto* list = new QComboBox(parent);
    list->setObjectName("productPick");
    list->setStyleSheet("QComboBox QAbstractItemView::item { min-height: 48px; }");
    for (const auto& [code, name] : m_products())
        list->addItem(name, code);
    // An edit left without a pick keeps index -1, which setModelData takes as nothing to store.
    list->setCurrentIndex(-1);
    // The list drops open at once, as the product column of a new line does.
    QTimer::singleShot(0, list, [list] { list->showPopup(); });
    auto* self = const_cast<ProductPickDelegate*>(this); // signals are not const
    connect(list, &QComboBox::activated, self, [self, list] {
        emit self->commitData(list);
        emit self->closeEditor(list);
    });
    return list;
}

void ProductPickDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    if (list->currentIndex() < 0)
        return;
    model->setData(index, list->currentData(), Qt::UserRole);
    model->setData(index, list->currentText(), Qt::DisplayRole);
}

} // namespace posui
