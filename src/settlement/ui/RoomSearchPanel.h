#pragma once

#include <QWidget>

class QLineEdit;

namespace settlementui {

class RoomSearchTable;

// What both room searches show: the search text with "Ara", the letter keys ("SİL" empties), and the
// list. Enter or "Ara" asks for a search, the text upper case first.
class RoomSearchPanel : public QWidget {
    Q_OBJECT
public:
    // `toggle`: a "Harfler" key that makes the letter keys 190 or 310 pixels high.
    explicit RoomSearchPanel(bool toggle, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_text; }
    RoomSearchTable* table() const { return m_table; }
    QString text() const;

signals:
    void searchRequested();

private:
    QLineEdit* m_text;
    QWidget* m_letters;
    RoomSearchTable* m_table;
};

} // namespace settlementui
