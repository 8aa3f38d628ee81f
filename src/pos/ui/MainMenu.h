#pragma once

class QMenu;
class QWidget;

namespace posui {

// The main screen's menu of master data and system screens: the forms defined to open by name, the
// currencies and the day's rates, the parameters, the log, the form list, the tables and the users.
class MainMenu {
public:
    static void fill(QMenu* menu, QWidget* parent);
};

} // namespace posui
