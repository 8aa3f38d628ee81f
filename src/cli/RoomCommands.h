#pragma once

#include "Command.h"

namespace cli {

// room: finding a hotel guest's account, putting it on a check, a room's cards; folio: its rows.
QList<Command> roomCommands();

} // namespace cli
