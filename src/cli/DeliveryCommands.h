#pragma once

#include "Command.h"

namespace cli {

// delivery: the delivery order screen's lists of a customer.
QList<Command> deliveryCommands();

} // namespace cli
