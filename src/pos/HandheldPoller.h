#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace pos {

// Prints what handheld order terminals leave in the database: the order
// tickets of unsent lines and the checks waiting with DIRTY 0. Each check is
// claimed before it is printed (CheckHolds), so two terminals running the
// poller never print the same ticket or check twice, and a check that some
// terminal holds open on its screen is left alone.
class HandheldPoller : public QObject {
    Q_OBJECT
public:
    explicit HandheldPoller(QObject* parent = nullptr);

    // ("POCKETPOS", "Adisyon ve Sipariş Yazdir").
    static bool enabled();
    // ("POCKETPOS", "Adisyon ve Sipariş Yazdirma Sn Aralığı"); 5 when unreadable or below one.
    static int intervalSeconds();

    // Runs every `seconds` (the parameter when 0) until stopped.
    void start(int seconds = 0);
    void stop();
    bool active() const { return m_timer.isActive() || m_running; }
    bool running() const { return m_running; }

    // One run; true when a table changed state.
    bool PollHandheldOrders();
    // Tickets and checks the last run could not print (they wait for a later run).
    int failures() const { return m_failures; }

    // Told of each ticket and check printed, in the words of the waiter's message.
    std::function<void(const QString&)> Log;

signals:
    // A run changed tables while no check is open on this screen: the plan wants a rebuild.
    void tablesChanged();
    // A run from the timer ended (the timer has been started again unless stopped).
    void runFinished();

private:
    void runFromTimer();
    bool sendOrders(int ownCheck);
    bool printChecks(int ownCheck);
    bool printCheck(int counter);
    void log(int counter, const QString& table, const QString& text);

    QTimer m_timer;
    int m_interval = 5;
    bool m_running = false;
    bool m_stopped = true;
    int m_failures = 0;
};

} // namespace pos
