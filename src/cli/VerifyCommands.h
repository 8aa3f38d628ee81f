#pragma once

#include "Command.h"

namespace cli {

// verify: the invariant check of a database (after a power cut, a killed terminal, a lost server).
QList<Command> verifyCommands();

} // namespace cli
