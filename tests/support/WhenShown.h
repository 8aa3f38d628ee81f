#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace testsupport {

// Runs `act` on the first visible top-level window of type W as soon as one shows (a modal dialog the
// code under test opens and waits on).
template <class W> void whenShown(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(found);
                return;
            }
    });
    timer->start();
}

} // namespace testsupport
