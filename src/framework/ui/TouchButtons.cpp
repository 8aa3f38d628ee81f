#include "TouchButtons.h"

#include "Guarded.h"

#include <QPushButton>

namespace fwui {

QHBoxLayout* TouchButtons::row(QWidget* owner, const QList<Action>& actions) {
    auto* layout = new QHBoxLayout;
    for (const auto& [caption, action] : actions) {
        auto* button = new QPushButton(caption, owner);
        button->setMinimumHeight(48);
        button->setAutoDefault(false);
        // A button's action never ends the program: errors are shown.
        QObject::connect(button, &QPushButton::clicked, owner, [action] { fw::Guarded(action); });
        layout->addWidget(button);
    }
    return layout;
}

} // namespace fwui
