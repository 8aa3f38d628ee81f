#pragma once

#include "Context.h"

namespace cli {

// The terminal's point-of-sale context for one command: the department and
// the waiter of --dept and --waiter (signed in as the waiter), the options read.
void startPosSession(const Context& c);

} // namespace cli
