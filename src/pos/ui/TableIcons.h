#pragma once

#include <QIcon>

namespace posui {

// The seven table pictures, one per table state, drawn here: each state has
// its own colour and its own mark so that it reads from across the room.
class TableIcons {
public:
    static QIcon icon(int state, bool large);
    static int size(bool large) { return large ? 96 : 56; }
    static QString stateName(int state);
};

} // namespace posui
