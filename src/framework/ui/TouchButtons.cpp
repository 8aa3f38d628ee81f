#include "TouchButtons.h"

#include <QPushButton>

namespace fwui {

QHBoxLayout* TouchButtons::row(QWidget* owner, const QList<Action>& actions) {
    auto* layout = new QHBoxLayout;
    for (const auto& [caption, action] : actions) {
        auto* button = new QPushButton(caption, owner);
        button->setMinimumHeight(48);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, owner, action);
        layout->addWidget(button);
    }
    return layout;
}

} // namespace fwui
