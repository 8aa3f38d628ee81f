#pragma once

#include "ScriptedUserInterface.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace fw {
class TFSDM;
}
namespace pos {
class TFDM;
}

namespace bench {

// One terminal of the terminal benchmark and of the fault trials: a process on the installation's database,
// signed in as its waiter in its department, doing what a busy waiter does through the classes the screen
// calls. The questions the screens would ask are answered yes; what the screens would show is kept.
class TerminalSession {
public:
    // `home`: the installation folder (its Database.Ini names the database); `database`: the database
    // arguments instead, when given.
    TerminalSession(const QString& home, const QStringList& database, const QString& department,
                    const QString& waiter);
    ~TerminalSession();

    pos::TFDM& fdm() { return *m_fdm; }
    fw::ScriptedUserInterface& ui() { return m_ui; }

    // "&Adisyon Aç" on a table of the department: its open check, or a new one. The check's counter, 0
    // when the table could not be opened.
    int open(const QString& table, int covers = 2);
    // A touch on the menu: the product on the open check, merged into an equal unsent line when merging is
    // on, with its stock.
    // False when the screen would have refused it (no check, a closed one, a product not found).
    bool tap(const QString& product, bool merging);
    // "Sipariş": the unsent lines to the preparation printers.
    bool send();
    // "&Adisyon": the check printed on the department's check printer.
    bool print();
    // "&Ödeme Al", the whole check in cash, and the check closed. False when it was not paid.
    bool payCash();
    // The same on a hotel room's folio (hotel mode), by room number.
    bool chargeRoom(const QString& room);

    // The trials' other postings on checks of the department: merge a check into another, move one to a
    // free table, transfer the first line of a check (all of it) to a table's check.
    bool merge(int source, int destination);
    bool move(int check, const QString& table);
    bool transfer(int source, const QString& table);

private:
    fw::ScriptedUserInterface m_ui;
    std::unique_ptr<fw::TFSDM> m_fsdm;
    std::unique_ptr<pos::TFDM> m_fdm;
    QString m_department;
};

} // namespace bench
