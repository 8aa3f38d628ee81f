#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace fw {

// The business date. It lives in PTARIH and changes with the night report or
// an authorised change, so that sales after midnight still belong to the open
// day. Read from the table on every call: a change on one terminal counts on
// all of them at once.
class BusinessDate {
public:
    // Throws DatabaseError when PTARIH cannot be read; only an empty table is
    // repaired with today's date.
    static QDate get();
    // Writes PTARIH in one transaction, then the INI copies; false when the table write failed.
    static bool set(const QDate& date);
    // The change made in the program date dialog, with its two questions; true when the date changed.
    static bool changeByUser(const QDate& picked);

    // Day number counted from 30.12.1899, as the INI copies hold it.
    static double dayNumber(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

    static QDate MonthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }
    static QDate MonthEnd(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }
    static QDate YearStart(const QDate& d) { return QDate(d.year(), 1, 1); }
    static QDate YearEnd(const QDate& d) { return QDate(d.year(), 12, 31); }
};

inline QDate ProgramDate() {
    return BusinessDate::get();
}
bool SetProgramDate(const QDate& date);
QString SqlProgramDate();

} // namespace fw
