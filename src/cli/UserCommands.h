#pragma once

#include "Command.h"

namespace cli {

// user, password, rights: users, named passwords and what a group may do.
QList<Command> userCommands();

} // namespace cli
