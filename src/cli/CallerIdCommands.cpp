/*
 * Prints the calls a serial source reports until it is told to stop. The handler checks its
 * arguments, opens the context, reads the port settings, and then gives a source to a component
 * whose signals drive the output. The signals are connected before the component starts, so what
 * the first attempt reports is not lost. From there the Qt event loop carries calls, port trouble
 * and stop requests.
 */
#include "CallerIdCommands.h"

#include "CallerId.h"
#include "SerialCallerIdSource.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <cstdio>

namespace cli {

namespace {

const QString Usage =
    "Kullanım: duvoctl [genel seçenekler] callerid listen [--once]\n"
    "Bu istasyonun Caller ID modeminden (\"CallerID\", \"Caller ID Seri Port\") gelen her aramayı\n"
    "HAT<TAB>NUMARA olarak yazar (gizli numara boş); --once ilk aramadan sonra biter. Port koparsa\n"
    "bir kez söyler ve birkaç saniyede bir yeniden açmayı dener; SIGTERM ya da Ctrl+C ile durur.";

int callerId(Context& c, const QStringList& args) {
    // args still holds the subcommand at index 0, so "listen --once" has size 2. A different
    // second word leaves once false and gets the usage text.
    const bool once = args.size() == 2 && args.value(1) == "--once";
    if (args.value(0) != "listen" || (args.size() != 1 && !once)) {
        fail(Usage);
        return 2;
    }
    if (!c.open())
        return 1;
    const auto settings = comms::SerialCallerIdSource::settingsFromParameters();
    if (settings.device.isEmpty()) {
        fail("Bu istasyonda Caller ID seri portu tanımlı değil (\"CallerID\", \"Caller ID Seri Port\").");
        return 1;
    }
    comms::CallerId component;
    auto source = std::make_unique<comms::SerialCallerIdSource>(settings);
    // Connected before the move below, after which source no longer owns the object.
    QObject::connect(source.get(), &comms::CallerIdSource::trouble, &component,
                     [](const QString& text) { fail(text); });
    component.setSource(std::move(source));
    QObject::connect(&component, &comms::CallerId::incomingCall, &component,
                     [once](int line, const QString& number) {
                         out(QString::number(line) + "\t" + number);
                         std::fflush(stdout); // each call as it comes, also into a pipe
                         if (once)
                             QCoreApplication::quit();
                     });
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::stopRequested, &component, [] { QCoreApplication::quit(); });
    component.start(); // a port that does not open now is said and tried again
    // quit() ends the loop with 0, so a stop signal and a finished --once both count as success.
    return QCoreApplication::exec();
}

} // namespace

QList<Command> callerIdCommands() {
    return {
        {"callerid", {"callerid listen [--once]", "Caller ID modeminden gelen aramalar"}, Usage, callerId}};
}

} // namespace cli
