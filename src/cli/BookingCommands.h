#pragma once

#include "Command.h"

namespace cli {

// rez: the restaurant bookings as the booking screen makes them.
QList<Command> bookingCommands();

} // namespace cli
