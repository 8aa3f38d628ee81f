/*
 * Builds a grid of keys whose clicks only emit pressed(); nothing is typed until typeInto() is
 * called with the key. The target is looked up at that moment: the focused field of the same
 * window, or else the fallback.
 */
#include "NumericPad.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace fwui {

NumericPad::NumericPad(const QStringList& keys, int columns, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = new QPushButton(keys[i], this);
        key->setObjectName("pad_" + keys[i]);
        key->setFocusPolicy(Qt::NoFocus);
        key->setMinimumSize(48, 56);
        QFont f = key->font();
        f.setPointSize(16);
        f.setBold(true);
        key->setFont(f);
        // Fills row by row: with 3 columns, index 4 lands in row 1, column 1. columns is a
        // divisor, so it must not be 0.
        grid->addWidget(key, i / columns, i % columns);
        connect(key, &QPushButton::clicked, this, [this, k = keys[i]] { emit pressed(k); });
    }
}

void NumericPad::typeInto(const QString& key) const {
    QWidget* focused = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focused);
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->isEditable())
        field = combo->lineEdit(); // an editable list takes the focus for its field
    // A focused field in another window is passed over, so the pad types only into its own window
    // or the fallback.
    if (!field || field->window() != window())
        field = m_fallback;
    if (!field)
        return;
    // insert() works at the cursor and replaces selected text, so a key does not necessarily land
    // at the end.
    if (key == "Sil")
        field->clear();
    else
        field->insert(key);
}

} // namespace fwui
