#pragma once

#include "Command.h"

namespace cli {

// discount: the discount table on a check, a rule chosen by hand, the member lookup.
QList<Command> discountCommands();

} // namespace cli
