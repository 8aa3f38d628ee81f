#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace fw {
class TDDSet;
}

namespace settlement {

// Table bookings of the house's restaurants (RESTTANIM, RESTMASA, RESTREZERV) without the screen: the rack
// of a restaurant's tables on a day, the menu of the weekday, the persons booked against the capacity, and
// the rules a booking must pass. A new booking is checked again as it is saved, in one transaction with
// its insert, so that two terminals cannot both take the last places or one table.
class RestaurantBooking {
public:
    struct Restaurant {
        int id = 0;
        QString name;
    };
    // The restaurants in their definition order (SIRA).
    static QList<Restaurant> restaurants();
    // An older installation's RESTTANIM or RESTREZERV that cannot be read is brought up to the declared
    // columns, once, without asking.
    static void repairTables();

    struct Card {
        QString table;
        int seats = 0;
        int booking = 0; // RESTREZID, 0 when the table is free that day
        QString name;
        int adults = 0, children = 0;
        QDateTime arrival; // SAAT
        // What the rack card shows of a booking: name (adults+children).
        QString text() const;
    };
    // Every table of the restaurant once, with its booking of the day; "Önce Masa Tanımlarını Yapınız" when
    // no table is defined at all.
    static QList<Card> rack(int restaurant, const QDate& day);
    // The restaurant's menu of the day's weekday (MENU1 on Sunday … MENU7 on Saturday), and saving it.
    static QString menu(int restaurant, const QDate& day);
    static void saveMenu(int restaurant, const QDate& day, const QString& text);
    // Persons booked that day (a missing count as none) and the capacity, as "booked / capacity".
    static int booked(int restaurant, const QDate& day);
    static int capacity(int restaurant);
    static QString occupancy(int restaurant, const QDate& day);

    // No booking, new or changed, on a day without a menu.
    static void checkMenu(const QString& menuShown);
    // Before a free table is booked: a menu for the day, and a place left.
    static void checkNew(int restaurant, const QDate& day, const QString& menuShown);
    // A new booking's values: the day, the table, the user, now, the standard arrival time, the restaurant.
    static void fillNew(fw::TDDSet& booking, int restaurant, const QDate& day, const QString& table);
    // A hotel guest chosen: the three refusals, then the name and persons from the stay.
    static void takeGuest(fw::TDDSet& booking, int stay);
    // A customer chosen: the card's name when the booking has none.
    static void takeCustomer(fw::TDDSet& booking, int customer);
    // The list page: the day's bookings of the restaurant, each a map of the columns below plus TOPLAM
    // (adults and children) and RESTADI. A click on a column title orders by it: descending when the list
    // was ascending by it, or for ITARIHI when the list has no order yet; otherwise ascending. The
    // restaurant's name does not order.
    static const QStringList& listColumns();
    struct ListOrder {
        QString column;
        bool descending = false;
        void click(const QString& column);
    };
    static QList<QVariantMap> list(int restaurant, const QDate& day, const ListOrder& order);
    // The same rows as a dataset (the banded list RestRezList.FR3 prints them).
    static void openList(fw::TDDSet& rows, int restaurant, const QDate& day, const ListOrder& order);

    // "&Kaydet": the name and at least one adult required; a new booking checked again for a place and a free table as it is
    // written.
    static void save(fw::TDDSet& booking);
    // "Rezervasyonu Sil" (after the question).
    static void remove(int booking);
    // A table of the definitions changed or deleted: one with bookings from today on keeps its number (the
    // bookings would be left off the rack).
    static void checkTableChange(const fw::TDDSet& table, bool deleting);
    // The definitions' tables before they are saved: each with its number.
    static void checkTables(const fw::TDDSet& tables);
    // "Fiş": "RestRez.Rpf" with the booking as its header; true when it was printed.
    static bool print(int booking, const QString& printer = {});
};

} // namespace settlement
