#pragma once

#include "Command.h"

namespace cli {

// init, param, sql, counter, date, demo: the database of the installation.
QList<Command> databaseCommands();

} // namespace cli
