#pragma once

#include "Command.h"

namespace cli {

// check, poll: the checks of the tables and what handheld terminals wrote.
QList<Command> checkCommands();

} // namespace cli
