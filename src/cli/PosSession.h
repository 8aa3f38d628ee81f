#pragma once

#include "Context.h"

namespace pos {
class TFDM;
}

namespace cli {

// The terminal's point-of-sale context for one command: the department and
// the waiter of --dept and --waiter (signed in as the waiter), the options read.
void startPosSession(const Context& c);
// Opens the check with that counter; false (said on stderr) when there is none.
bool openCheck(pos::TFDM& fdm, int counter);

} // namespace cli
