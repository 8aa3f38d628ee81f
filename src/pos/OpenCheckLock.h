#pragma once

#include <QString>
#include <utility>

namespace pos {

// An open check as stored, taken for the rest of the running transaction.
struct LockedCheck {
    int counter = 0;
    QString department, table, number;
};

// Operations that move checks or lines take each check they touch first: a
// check closed or gone meanwhile is refused, and on PostgreSQL the row stays
// locked against a terminal closing or moving it until the transaction ends
// (SQLite's transaction already holds the whole file).
class OpenCheckLock {
public:
    // Throws ValidationError when the check is not open.
    static LockedCheck take(int counter);
    // Two checks, taken in the order of their numbers: two terminals taking the same two (a merge one way, a
    // transfer the other) never wait for each other.
    static std::pair<LockedCheck, LockedCheck> takeBoth(int first, int second);
};

} // namespace pos
