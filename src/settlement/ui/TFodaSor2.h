#pragma once

#include <QDialog>

class QLineEdit;
class QTabBar;

namespace pos {
class TFDM;
}

namespace settlementui {

class RoomSearchPanel;
class RoomSearchTable;

// "Oda - Hesap Sor": guests by name or by room, or staff, from the hotel payment screen;
// "Seç ve Çeke Aktar" hands the choice back to it.
class TFodaSor2 : public QDialog {
    Q_OBJECT
public:
    enum Page { Guest, Room, Staff };
    explicit TFodaSor2(pos::TFDM& fdm, QWidget* parent = nullptr);
    static bool run(pos::TFDM& fdm, QWidget* parent);

    QTabBar* pages() const { return m_pages; }
    RoomSearchTable* table() const { return m_table; }
    void search();
    void choose();

private:
    pos::TFDM& m_fdm;
    QTabBar* m_pages;
    RoomSearchPanel* m_panel;
    RoomSearchTable* m_table;
};

} // namespace settlementui
