#pragma once

#include <QList>

namespace pos {

// Order tickets whose print began and was not confirmed. A line's key is
// written down (and committed) before its ticket goes to the printer and taken
// away with its sent mark. A terminal killed in between leaves the key behind:
// the ticket prints again on the next send, which is the safe side, and carries
// a reprint mark so that the kitchen does not cook the order twice.
class TicketPrints {
public:
    // Creates SIPBASKI where an older installation lacks it; throws DatabaseError.
    static void ensureTable();
    // Those of these lines whose print began earlier and was never confirmed.
    static QList<qint64> begunBefore(const QList<qint64>& keys);
    // Writes the lines down (committed); marks of the check's lines that are gone
    // or were sent since (deleted, merged) go with it.
    static void begin(int check, const QList<qint64>& keys);
    // The print is confirmed (with the sent mark, in its transaction) or known to have failed.
    static void forget(const QList<qint64>& keys);
    // A line made from another (moved to another check) keeps that one's mark while it is unsent: its next
    // ticket says it is a reprint. In the caller's transaction.
    static void carry(qint64 fromLine, int toCheck, qint64 toLine);
    static constexpr const char* ReprintMark = "** TEKRAR **";
};

} // namespace pos
