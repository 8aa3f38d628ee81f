#pragma once

class QComboBox;

namespace settlementui {

// The pair of customer lists on the invoice and delivery screens: the active cards by code and by name,
// an empty entry first, the MUSTERIID as each entry's data.
class CustomerCombos {
public:
    static void fill(QComboBox* byCode, QComboBox* byName);
    // The list by name alone.
    static void fillByName(QComboBox* byName);
    // Both lists on `customer` (the empty entry when it is none of theirs).
    static void show(QComboBox* byCode, QComboBox* byName, int customer);
};

} // namespace settlementui
