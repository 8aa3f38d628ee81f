#pragma once

#include "RestaurantBooking.h"

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace settlementui {

// "Restoran Rezervasyon": a month calendar, the restaurants, and for the chosen day the rack of the
// restaurant's tables (ten to a row, "Satır Sayısı" rows, free or with their booking) or the list of the
// day's bookings; the weekday's menu beside them with "Menuyu Kaydet", and "booked / capacity". A double
// tap on a card, or its pop-up menu, books the table or changes its booking.
class TFRestRezerv : public QDialog {
    Q_OBJECT
public:
    explicit TFRestRezerv(QWidget* parent = nullptr);
    static void open(QWidget* parent);

    QCalendarWidget* calendar() const { return m_calendar; }
    QListWidget* restaurantList() const { return m_restaurants; }
    QTableWidget* rack() const { return m_rack; }
    QTableWidget* list() const { return m_list; }
    QTabWidget* pages() const { return m_pages; }
    QPlainTextEdit* menuBox() const { return m_menu; }
    QLabel* occupancy() const { return m_occupancy; }

    void readRestaurants();
    void refresh();
    // The rack card at (row, column): booked or changed, or its booking removed after the question.
    void book(int row, int column);
    void removeBooking(int row, int column);
    void saveMenu();
    void printBooking();
    void sortList(int column);
    // "Liste": the day's bookings of the restaurant on RestRezList.FR3.
    void printList();

private:
    int restaurant() const;
    QDate day() const;
    const settlement::RestaurantBooking::Card* cardAt(int row, int column) const;
    void fillRack();
    void fillList();
    void cardMenu(const QPoint& at);

    QCalendarWidget* m_calendar;
    QListWidget* m_restaurants;
    QLabel* m_occupancy;
    QPlainTextEdit* m_menu;
    QTabWidget* m_pages;
    QTableWidget* m_rack;
    QTableWidget* m_list;
    int m_rows;
    QList<settlement::RestaurantBooking::Card> m_cards;
    QList<QVariantMap> m_listed;
    settlement::RestaurantBooking::ListOrder m_order;
};

} // namespace settlementui
