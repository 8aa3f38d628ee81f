#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QString>
#include <functional>

namespace fwui {

// A row of buttons large enough for a finger, each running its action.
class TouchButtons {
public:
    using Action = std::pair<QString, std::function<void()>>;
    static QHBoxLayout* row(QWidget* owner, const QList<Action>& actions);
};

} // namespace fwui
