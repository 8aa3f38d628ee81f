#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace posui {

// The product cell of the lines grid's new line: a list of the products by
// name; the chosen code goes into the cell's user data.
class ProductPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Products = std::function<QList<std::pair<QString, QString>>()>; // (code, name)
    ProductPickDelegate(Products products, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_products(std::move(products)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Products m_products;
};

} // namespace posui
