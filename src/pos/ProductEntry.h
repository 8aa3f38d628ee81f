#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace pos {

class TFDM;

// A product group of the menu, or a product shown in it.
struct MenuGroup {
    QString code;
    QString name;
};
struct MenuProduct {
    QString code;
    QString name;
    double stock = 0;
    double price = 0;
};

// Putting products on the open check: from the menu, by barcode (weighing
// scales included) or by code, with the quantity keypad's rules and the
// stock counts kept.
class ProductEntry {
public:
    static constexpr const char* QuickList = "-99";
    static constexpr const char* All = "-98";

    // The two fixed entries, then the department's groups.
    static QList<MenuGroup> groups(const QString& department, bool summary, bool activeOnly);
    // The products of a group with the "Özet" and "Aktif" filters.
    static QList<MenuProduct> menu(const QString& group, bool summary, bool activeOnly,
                                   const QString& department);
    // "Tüm Ürünler Aktif" / "Pasif", after the question.
    static bool setAllActive(bool active);

    // A number typed on the keypad or in a dialog, with the Turkish decimal comma, whatever the locale.
    static bool readNumber(const QString& text, double* value);
    // A quantity as the lines show it: up to three decimals, a Turkish comma, no
    // trailing zeros (1,5; a scale's 1,5007 kg as 1,501; 2).
    static QString quantityText(double quantity);
    // The quantity of the field: 1 when empty or unreadable.
    static double quantity(const QString& text);
    // The field after a key of the quantity keypad.
    static QString keypad(const QString& field, const QString& key);

    enum class Result { Added, Merged, NoCheck, Closed, Ignored, NotFound };
    // A product touched on the menu; `quantityText` is the keypad's field, `person` the person number.
    static Result enterFromMenu(TFDM& fdm, const QString& productCode, const QString& quantityText,
                                int person);
    static Result enterProduct(TFDM& fdm, const QString& productCode, double quantity, int person);
    // A scanned barcode with the scale rules; the product and quantity it stands for, or false when ignored.
    static bool readBarcode(const QString& barcode, const QString& quantityText, QString* lookup,
                            double* quantity);
    static Result enterBarcode(TFDM& fdm, const QString& barcode, const QString& quantityText);
    // The statement that sets a table's state after a product went on its check.
    static void tableInUse(TFDM& fdm);
};

} // namespace pos
