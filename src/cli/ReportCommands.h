#pragma once

#include "Command.h"

namespace cli {

// report: the X report of a department or of the house.
QList<Command> reportCommands();

} // namespace cli
