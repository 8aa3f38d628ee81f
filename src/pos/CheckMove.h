#pragma once

#include <QString>

namespace pos {

// Moving an open check to another table or department ("Başka Masaya Transfer
// Et", "Başka Salona Transfer"): its lines go with it through FISCOUNTER.
class CheckMove {
public:
    // The check moves and its old table becomes free, together or not at all.
    // An occupied target (also one another terminal opened a moment ago) is
    // refused with occupiedMessage() and nothing changes; throws ValidationError.
    static void move(int counter, const QString& department, const QString& table);
    static QString occupiedMessage() {
        return QStringLiteral("Seçtiğiniz Masa Dolu ; Dolu Masaya Transfer Edilemez");
    }
};

} // namespace pos
