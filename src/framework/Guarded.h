#pragma once

#include <QString>

#include <functional>

namespace fw {

// Runs what a button, a tap, a timer or a menu item of a screen asked for. A
// refusal of a rule, an error of the database or any other error is shown as
// a message (and a database error written to the error log); the screen goes
// on and the program never ends because of it. Every slot that reaches the
// database or the rules goes through here. False when the action did not finish.
bool Guarded(const std::function<void()>& action);
// The same, the message shown by `show` (a screen that shows its errors in its own way, e.g. large
// and red); the error log is written as above.
bool Guarded(const std::function<void()>& action, const std::function<void(const QString&)>& show);

} // namespace fw
