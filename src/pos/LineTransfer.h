#pragma once

#include "TerminalLogin.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pos {

class TFDM;

// Moving lines of the open check to another table's check ("Toplu Ürün Aktar"):
// the same product at the same price, taken off the source line.
class LineTransfer {
public:
    // The target departments ("Login", "Depart Tabde Gözükecek Departmanlar").
    static QList<LoginChoice> departments();

    // How much of a line moves: all of it with "Hepsi", else the quantity typed,
    // never more than the line has.
    static double share(double lineQuantity, double typed, bool all);
    // The typed quantity checked against the current line; throws ValidationError.
    static double quantity(const QString& typed, bool all, double currentLineQuantity);

    // Moves `lines` (COUNTERs of fdm's open check, the current line among them)
    // to the open check of the target table, which is created after asking when
    // there is none. The target's new lines, the source lines' reductions and
    // deletions and both checks' totals are stored together or not at all.
    // The target FISCOUNTER; 0 when the person chose not to open the table.
    static int transfer(TFDM& fdm, const QList<qint64>& lines, qint64 currentLine, const QString& typed,
                        bool all, const QString& department, const QString& table);
};

} // namespace pos
