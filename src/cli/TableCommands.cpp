/*
 * Lists a department's tables and changes their state and place, and runs the three check verbs
 * that work between tables. The table command takes its department from the POS session, so it
 * reads it only after the session has started. Move, join and transfer come in through
 * checkTableVerb, which tests the arguments by verb and then calls CheckMove, CheckMerge or
 * LineTransfer. Wrong arguments return 2, a failed or declined step 1.
 */
#include "TableCommands.h"

#include "CheckMerge.h"
#include "CheckMove.h"
#include "Errors.h"
#include "LineTransfer.h"
#include "PosContext.h"
#include "PosSession.h"
#include "PosStatements.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TableOpening.h"
#include "TablePlan.h"

#include <algorithm>

namespace cli {

using namespace fw;

namespace {

const QString TableUsage =
    "Kullanım: duvoctl [genel seçenekler] [--dept KOD] table KOMUT\n"
    "  table list                 masaları yazar: masa, STATU, açık adisyonun FISCOUNTER'ı (sekmeyle)\n"
    "  table reserve MASA         masayı rezerve eder (ödenmemiş adisyonu olan masa reddedilir)\n"
    "  table clean MASA           masayı temizler (STATU 0)\n"
    "  table close MASA           masayı kullanım dışı bırakır (STATU 5)\n"
    "  table place MASA X Y       masanın plandaki yerini yazar";

// Both halves are needed: "abc" converts to 0, which is not negative, and only ok tells it from a
// real 0. "-3" converts well but fails the comparison. The conversion stands on the left so that
// ok is set before it is read.
bool isPosition(const QString& text) {
    bool ok = false;
    return text.toInt(&ok) >= 0 && ok;
}

int table(Context& c, const QStringList& args) {
    const QString verb = args.value(0);
    // The exact counts also refuse extra arguments, and place has its two numbers tested here, so
    // the later conversions can't fail.
    const bool ok = (verb == "list" && args.size() == 1) ||
                    (QStringList{"reserve", "clean", "close"}.contains(verb) && args.size() == 2) ||
                    (verb == "place" && args.size() == 4 && isPosition(args[2]) && isPosition(args[3]));
    if (!ok) {
        fail(TableUsage);
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    const QString department = pos::Pos().CurrentDepartment;
    if (verb == "list") {
        QList<QStringList> rows;
        // The inner SELECT looks up the check on each table; a table with none gives null, printed
        // as an empty third cell, so every row keeps three columns.
        auto q = FSDM->DB.exec("SELECT M.MASANO, M.STATU, (SELECT A.FISCOUNTER FROM ADISYON A WHERE "
                               "A.DEPKODU=M.DEPART AND A.MASANO=M.MASANO) FROM MASALAR M WHERE M.DEPART=?",
                               {department});
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(),
                                q.value(2).isNull() ? QString() : q.value(2).toString()};
        // Sorted here and not in the query because the order of table names is decided by
        // tableOrder, which SQL does not know.
        std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
            return pos::TablePlan::tableOrder(a[0], b[0]);
        });
        for (const QStringList& row : rows)
            out(row.join('\t'));
        return 0;
    }
    pos::TFDM fdm;
    // The last two branches belong to place. The table is looked up first, so an unknown one
    // throws with the first line of the message, and only a known one reaches setTablePosition,
    // whose refusal returns 1.
    if (verb == "reserve")
        pos::TableOpening::reserve(fdm, args[1]);
    else if (verb == "clean")
        pos::TableOpening::clean(fdm, args[1]);
    else if (verb == "close")
        pos::TableOpening::close(fdm, args[1]);
    else if (!FSDM->DB.exec("SELECT 1 FROM MASALAR WHERE DEPART=? AND MASANO=?", {department, args[1]})
                  .next())
        throw ValidationError(pos::TableOpening::undefinedMessage(args[1]).section('\n', 0, 0));
    else if (!pos::PosStatements::setTablePosition(department, args[1], args[2].toInt(), args[3].toInt()))
        return 1;
    return 0;
}

} // namespace

// checkTableVerb relies on this test having passed: whatever is neither join nor move is treated
// there as transfer.
bool isTableVerb(const QString& verb) {
    return verb == "move" || verb == "join" || verb == "transfer";
}

// Bare indented lines without a heading; checkTableVerb puts the heading on itself when it prints
// them.
QString tableVerbsUsage() {
    return "  check move FISCOUNTER --to-dept D --to-table T\n"
           "                                            adisyonu boş bir masaya taşır, eski masayı boşaltır\n"
           "  check join KAYNAK HEDEF                   KAYNAK adisyonun satırlarını HEDEF'e alır, KAYNAK'ı "
           "kapatır\n"
           "  check transfer FISCOUNTER --line COUNTER... (--quantity N | --all) --to-dept D --to-table T\n"
           "                                            satırları başka masaya aktarır; hedefin "
           "FISCOUNTER'ını "
           "yazar\n"
           "  Sorular --yes ya da --no ile yanıtlanır.";
}

int checkTableVerb(Context& c, const QString& verb, const QStringList& args) {
    const int counter = args.value(0).toInt();
    QHash<QString, QStringList> o;
    // join takes two numbers and no options. For transfer at least one --line is needed and
    // exactly one of --quantity and --all: the != refuses both together as well as neither. The
    // parser starts at 1 because the check number stands at 0.
    bool ok = counter > 0;
    if (verb == "join")
        ok = ok && args.size() == 2 && args[1].toInt() > 0;
    else if (verb == "move")
        ok = ok && options(args, 1, {"--to-dept", "--to-table"}, {}, &o) && o.contains("--to-dept") &&
             o.contains("--to-table");
    else
        ok = ok && options(args, 1, {"--to-dept", "--to-table", "--quantity", "--all"}, {"--line"}, &o) &&
             o.contains("--to-dept") && o.contains("--to-table") && !o.value("--line").isEmpty() &&
             (o.contains("--quantity") != o.contains("--all"));
    if (!ok) {
        fail("Kullanım:\n" + tableVerbsUsage());
        return 2;
    }
    if (!c.open())
        return 1;
    startPosSession(c);
    const QString department = o.value("--to-dept").value(0);
    const QString table = o.value("--to-table").value(0);
    // A move works from the check number alone, so it leaves before a data module is made.
    if (verb == "move") {
        pos::CheckMove::move(counter, department, table);
        return 0;
    }
    pos::TFDM fdm;
    // merge gets both numbers and an fdm with no check opened here; only transfer needs openCheck
    // first, because its lines are those of the loaded check.
    if (verb == "join")
        return pos::CheckMerge::merge(fdm, counter, args[1].toInt()) ? 0 : 1;
    if (!openCheck(fdm, counter))
        return 1;
    // Every line number is tested before the transfer starts, so one bad number leaves the check
    // untouched. The argument test made sure there is at least one, which lines.first() below
    // depends on.
    QList<qint64> lines;
    for (const QString& line : o.value("--line")) {
        if (line.toLongLong() <= 0) {
            fail("Geçersiz satır: " + line);
            return 2;
        }
        lines << line.toLongLong();
    }
    // The first line named stands for the current line of the screen.
    const int target = pos::LineTransfer::transfer(fdm, lines, lines.first(), o.value("--quantity").value(0),
                                                   o.contains("--all"), department, table);
    // 0 means no transfer took place; any other value is the FISCOUNTER of the target check,
    // printed for the caller to go on with.
    if (target == 0)
        return 1;
    out(QString::number(target));
    return 0;
}

QList<Command> tableCommands() {
    return {
        {"table",
         {"table list|reserve|clean|close|place ...", "masalar, durumları ve plandaki yerleri (--dept ile)"},
         TableUsage,
         table}};
}

} // namespace cli
