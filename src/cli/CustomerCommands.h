#pragma once

#include "Command.h"

namespace cli {

// customer: house accounts and member cards, their pay-ins, returns, statements and the cash desk.
QList<Command> customerCommands();

} // namespace cli
