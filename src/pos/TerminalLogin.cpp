/*
 * Lists the departments and waiters for the terminal login and signs a waiter in. signIn() makes
 * its checks in a fixed order and returns at the first that fails; the shared PosContext and
 * AppContext are written after the last one, so a refused sign-in leaves them as they were.
 * worksIn() decides both which waiters are listed for a department and, under the restriction,
 * whether one may sign in there.
 */
#include "TerminalLogin.h"

#include "AppContext.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TFSDM.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <cmath>

namespace pos {

using namespace fw;

namespace {

// DEPKODU is kept as stored, several codes in one string; worksIn() splits it.
struct Waiter {
    QString code, name, card, departments;
};

QList<Waiter> allWaiters() {
    QList<Waiter> list;
    auto q = FSDM->DB.exec("SELECT GKODU, GADI, GSIFRE, DEPKODU FROM GARSON ORDER BY GKODU");
    while (q.next())
        list << Waiter{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString()};
    return list;
}

} // namespace

QList<LoginChoice> TerminalLogin::departments() {
    return departmentsOf(
        ReadStationParam("Login", "Gözükecek Departmanlar", "SELECT * FROM DEPART ORDER BY KODU"));
}

QList<LoginChoice> TerminalLogin::departmentsOf(const QString& statement) {
    // The statement is the terminal's own setting, written by its administrator; it runs as written.
    QList<LoginChoice> list;
    auto q = FSDM->DB.exec(statement);
    // indexOf() gives -1 for a missing column: without KODU the first column serves as the code,
    // without ADI the name stays empty.
    const int code = q.record().indexOf("KODU"); // the lookup ignores case, as PostgreSQL folds names
    const int name = q.record().indexOf("ADI");
    while (q.next())
        list << LoginChoice{q.value(std::max(code, 0)).toString().trimmed(),
                            name >= 0 ? q.value(name).toString() : QString()};
    return list;
}

bool TerminalLogin::restrictedToDepartment() {
    return ReadParam("Login", "Garson Sadece Tanimli Oldugu Departmanda Calissin", "0") == "1";
}

bool TerminalLogin::worksIn(const QString& departmentList, const QString& department) {
    // Splitting into whole codes keeps "1" from matching "01" or "10". The Turkish letters are
    // listed because they would otherwise cut a code in two. An empty list or a blank department
    // matches nothing.
    static const QRegularExpression separators("[^0-9A-Za-zÇĞİÖŞÜçğıöşü]+");
    return departmentList.split(separators, Qt::SkipEmptyParts).contains(department.trimmed());
}

QList<LoginChoice> TerminalLogin::waiters(const QString& department) {
    // Without a department the restriction is dropped; worksIn() would refuse every waiter and
    // leave the list empty.
    return waitersIn(department, restrictedToDepartment() && !department.isEmpty());
}

QList<LoginChoice> TerminalLogin::waitersIn(const QString& department, bool onlyThere) {
    QList<LoginChoice> list;
    for (const Waiter& w : allWaiters())
        if (!onlyThere || worksIn(w.departments, department))
            list << LoginChoice{w.code, w.name};
    return list;
}

TerminalLogin::Result TerminalLogin::signIn(const QString& department, const QString& waiter,
                                            const QString& card) {
    if (department.trimmed().isEmpty())
        return Result::NoDepartment;
    if (waiter.trimmed().isEmpty())
        return Result::NoWaiter;
    // An empty card matches just a waiter with no GSIFRE. That needs its own statement, since
    // "GSIFRE=?" is never true for a null.
    auto q =
        card.isEmpty()
            ? FSDM->DB.exec(
                  "SELECT GKODU, GADI, DEPKODU FROM GARSON WHERE GKODU=? AND (GSIFRE IS NULL OR GSIFRE='')",
                  {waiter})
            : FSDM->DB.exec("SELECT GKODU, GADI, DEPKODU FROM GARSON WHERE GKODU=? AND GSIFRE=?",
                            {waiter, card});
    if (!q.next())
        return Result::CardRejected;
    const QString code = q.value(0).toString();
    const QString name = q.value(1).toString();
    const QString works = q.value(2).toString();
    q.finish();
    if (restrictedToDepartment() && !worksIn(works, department))
        return Result::WrongDepartment;
    QString departmentName;
    bool offered = false;
    // The department must be one this terminal offers, even if the waiter works there. The loop
    // runs to the end, so for a code listed twice the last name is kept.
    for (const LoginChoice& d : departments())
        if (d.code == department.trimmed()) {
            offered = true;
            departmentName = d.name;
        }
    if (!offered)
        return Result::DepartmentNotOffered;

    // From here on nothing is refused. The table selected before belongs to the earlier session
    // and is dropped.
    PosContext& pos = Pos();
    pos.SelectedTable.clear();
    pos.SelectedTableIndex = -1;
    pos.CurrentDepartment = department.trimmed();
    pos.CurrentDepartmentName = departmentName;
    // WaiterCardCheck::check() compares later cards with this code.
    pos.CurrentWaiter = code;
    pos.LoginWaiter = code;
    pos.CurrentWaiterName = name;
    AppContext& app = App();
    app.UserCode = name; // the waiter's name is the key of the rights checks
    app.UserGroup = name;
    auto level = FSDM->DB.exec("SELECT YETKISI FROM [USER] WHERE KODU = ?", {code});
    // The level is read as a number and rounded, so 2.9999 counts as 3 where a plain cast would
    // give 2. No row, a null and a stored 0 all end up as level 7.
    const int stored = level.next() ? int(std::lround(level.value(0).toDouble())) : 0;
    app.UserLevel = stored == 0 ? 7 : stored;
    pos.WaiterLoginDone = true;
    return Result::Ok;
}

// Ok, NoDepartment and NoWaiter have no text and give an empty string.
QString TerminalLogin::message(Result result) {
    switch (result) {
    case Result::CardRejected:
        return "Kart Onaylanmadı...";
    case Result::WrongDepartment:
        return "Garson bu departmanda tanımlı değil...";
    case Result::DepartmentNotOffered:
        return "Bu terminalde geçersiz departman...";
    default:
        return {};
    }
}

} // namespace pos
