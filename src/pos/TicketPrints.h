#pragma once

#include <QList>

namespace pos {

// Order tickets while they print. A line is claimed by the terminal that prints it (written down and
// committed with the terminal and until when) before its ticket goes to the printer, and the claim goes with
// its sent mark. A terminal stopped in between leaves the claim behind: once it runs out the line prints
// again on the next send, which is the safe side, with a reprint mark so that the kitchen does not cook the
// order twice (at once when the stopped program was of this machine). While another terminal's claim runs,
// that terminal is printing the line: it is left to it, so that two terminals sending one check at once do
// not both print it.
class TicketPrints {
public:
    // How long a claim lasts: longer than any print takes.
    static constexpr int ClaimSeconds = 60;

    // Creates SIPBASKI where an older installation lacks it; throws DatabaseError.
    static void ensureTable();
    // Whether the database has SIPBASKI (an installation older than it and not yet brought up to date has
    // not): looked up once it is there, not on every tap.
    static bool tableThere();

    // The lines this terminal may print now, claimed (committed): `first` nobody began, `again` whose earlier
    // print was never confirmed (this terminal's own, or a claim that ran out). The others are another
    // terminal's to print. Claims of the check's lines that are gone or were sent since go with it.
    struct Claimed {
        QList<qint64> first, again;
    };
    static Claimed claim(int check, const QList<qint64>& keys);
    // The print is confirmed (with the sent mark, in its transaction) or known to have failed.
    static void forget(const QList<qint64>& keys);
    // A line made from another (moved to another check, split off) keeps that one's claim while it is
    // unsent: its next ticket says it is a reprint. In the caller's transaction.
    static void carry(qint64 fromLine, int toCheck, qint64 toLine);
    // A condition (to AND onto a statement on ADSSATIR) that leaves out the lines being printed or cut off:
    // their quantity is what their ticket carried; more of the product goes on a line of its own.
    static QString unclaimed();
    static constexpr const char* ReprintMark = "** TEKRAR **";
};

} // namespace pos
