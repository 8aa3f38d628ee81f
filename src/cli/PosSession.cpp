#include "PosSession.h"

#include "PosContext.h"

namespace cli {

void startPosSession(const Context& c) {
    pos::Pos() = pos::PosContext{};
    if (!c.department.isEmpty())
        pos::Pos().CurrentDepartment = c.department;
    pos::Pos().CurrentWaiter = c.waiter;
    pos::Pos().LoginWaiter = c.waiter;
    pos::Pos().readOptions();
}

} // namespace cli
