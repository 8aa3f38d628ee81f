#pragma once

#include <QDialog>

class QLineEdit;

namespace pos {
class TFDM;
}

namespace settlementui {

class RoomSearchPanel;
class RoomSearchTable;

// "Oda Sor": in-house guests by name, from the main screen. "S&eç ve Kapat" hands the chosen room
// to an open hotel payment screen, or else puts it on the open check as "&Hesabı Seç" would.
class TFOdaSor : public QDialog {
    Q_OBJECT
public:
    explicit TFOdaSor(pos::TFDM& fdm, QWidget* parent = nullptr);
    static bool run(pos::TFDM& fdm, QWidget* parent);

    RoomSearchTable* table() const { return m_table; }
    void search();
    void choose();

private:
    pos::TFDM& m_fdm;
    RoomSearchPanel* m_panel;
    RoomSearchTable* m_table;
};

} // namespace settlementui
