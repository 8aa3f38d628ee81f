#include "AppContext.h"

#include <QCoreApplication>

namespace fw {

AppContext& App() {
    static AppContext context;
    return context;
}

void RequestQuit() {
    App().QuitRequested = true;
    QCoreApplication::exit(0); // does nothing before the loop runs: main looks at the flag
}

} // namespace fw
