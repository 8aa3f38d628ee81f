#pragma once

#include <QObject>

class QSocketNotifier;

namespace cli {

// Turns SIGTERM and SIGINT into a Qt signal, delivered by the event loop: the
// handler itself only writes a byte to a pipe, the one thing it may safely do.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace cli
