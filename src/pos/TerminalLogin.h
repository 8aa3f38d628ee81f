#pragma once

#include <QList>
#include <QString>

namespace pos {

// A department or waiter offered by the terminal login.
struct LoginChoice {
    QString code;
    QString name;
};

// The terminal login's rules: which departments this terminal offers, which
// waiters work where, and what signing a waiter in sets.
class TerminalLogin {
public:
    enum class Result { Ok, NoDepartment, NoWaiter, CardRejected, WrongDepartment, DepartmentNotOffered };

    // The station's statement ("Login", "Gözükecek Departmanlar"), in its order.
    static QList<LoginChoice> departments();
    // The departments a station statement lists (its KODU and ADI columns), in its order.
    static QList<LoginChoice> departmentsOf(const QString& statement);
    // Every waiter, or with ("Login", "Garson Sadece Tanimli Oldugu Departmanda Calissin") on and a
    // department given, those who work there.
    static QList<LoginChoice> waiters(const QString& department = {});
    // The waiters who work in the department (all of them when `onlyThere` is false), by code.
    static QList<LoginChoice> waitersIn(const QString& department, bool onlyThere = true);
    static bool restrictedToDepartment();
    // Whether a DEPKODU list ("01,02", "01 02", "01;02") holds the department as a whole code.
    static bool worksIn(const QString& departmentList, const QString& department);

    // Checks the card and the department; on Ok the waiter is the signed-in user.
    static Result signIn(const QString& department, const QString& waiter, const QString& card);
    static QString message(Result result);
};

} // namespace pos
