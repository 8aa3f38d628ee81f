#pragma once

#include "Command.h"

namespace cli {

// rates, rate: exchange rates from the central bank and as stored.
QList<Command> rateCommands();

} // namespace cli
