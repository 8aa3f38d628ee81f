#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace settlement {

// The guest and staff searches of "Oda Sor" and "Oda - Hesap Sor": in-house persons by name (each of
// the five names of a stay is a row of its own), and staff accounts by the start of the name.
class RoomSearch {
public:
    struct Result {
        QStringList columns;
        QList<QVariantList> rows;
        int column(const QString& name) const { return columns.indexOf(name); }
    };
    enum class Order { ByRoom, ByName };
    // Stays not departed and with an agency, persons whose name contains the text (upper case).
    static Result guests(const QString& text, Order order);
    // Staff whose name starts with the text.
    static Result staff(const QString& text);
    // The search text as typed by the letter keys: upper case, the Turkish way.
    static QString searchText(const QString& typed);
};

} // namespace settlement
