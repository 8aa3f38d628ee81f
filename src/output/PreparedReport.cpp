/*
 * Rebuilds the text rows of a prepared page from its memo items that have text, sorted by top and
 * then left edge.
 */
#include "PreparedReport.h"

#include <algorithm>

namespace output {

QStringList PreparedPage::lines() const {
    QList<const PreparedItem*> shown;
    for (const PreparedItem& item : items)
        if (item.look.kind == BandedObject::Kind::Memo && !item.text.isEmpty())
            shown << &item;
    std::stable_sort(shown.begin(), shown.end(), [](const PreparedItem* a, const PreparedItem* b) {
        return a->rect.top() < b->rect.top() - 0.5 ||
               (std::abs(a->rect.top() - b->rect.top()) <= 0.5 && a->rect.left() < b->rect.left());
    });
    QStringList out;
    double top = -1e9;
    for (const PreparedItem* item : shown) {
        // Tops up to 0.5 units from the row's first item share its line: after 10.0, 10.4 joins
        // and 10.6 starts a new one.
        if (std::abs(item->rect.top() - top) > 0.5) {
            out << QString();
            top = item->rect.top();
        }
        out.last() += (out.last().isEmpty() ? "" : " ") + item->text;
    }
    return out;
}

} // namespace output
