#pragma once

#include "Command.h"

namespace cli {

// checks: the open-check list and the check archive, as their screens show and change them.
QList<Command> checkListCommands();

} // namespace cli
