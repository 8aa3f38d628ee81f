#pragma once

#include "Command.h"

namespace cli {

// callerid: the calls this station's caller-ID modem reports.
QList<Command> callerIdCommands();

} // namespace cli
