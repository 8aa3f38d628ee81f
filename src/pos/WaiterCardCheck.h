#pragma once

#include <QString>

namespace pos {

// The waiter card check before work continues on a table another waiter
// opened: the card must belong to the current waiter, or names the waiter
// when none is set.
class WaiterCardCheck {
public:
    enum class Result { Empty, Unknown, WrongWaiter, Granted };
    static Result check(const QString& card);
    static QString message(Result result);
};

} // namespace pos
