#pragma once

#include <QString>

namespace pos {

// Who holds a check right now: the terminal that shows it on its screen, or a
// handheld poller that is printing it. One row of ADSKILIT per held check,
// with the moment (seconds since the epoch) the hold runs out, so that a hold
// a crashed terminal left behind stops counting by itself.
class CheckHolds {
public:
    // How long a screen's hold lasts without being renewed, and a poller's claim.
    static constexpr int ScreenSeconds = 300;
    static constexpr int ClaimSeconds = 120;

    // Creates ADSKILIT where an older installation lacks it; throws DatabaseError.
    static void ensureTable();

    // This process on this machine; a poller claims under a name of its own.
    static QString terminal();
    static QString pollerName();

    // The screen takes the check it opens whoever held it (renewing is the same).
    static void hold(int counter);
    // A claim succeeds when nobody holds the check, the hold ran out, or the holder
    // itself claimed it before (a claim left behind by a failed attempt).
    static bool claim(int counter, const QString& holder, int seconds = ClaimSeconds);
    // Who else holds the check now (another terminal's screen or a poller), or empty.
    static QString heldElsewhere(int counter);
    // Gives up this holder's hold; another holder's stays.
    static void release(int counter, const QString& holder);
};

} // namespace pos
