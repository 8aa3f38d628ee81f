#pragma once

#include <QString>
#include <QStringList>

namespace pos {

class TFDM;

// The table-opening form ("Masa İşlem"): what it shows, and what its buttons do
// to a table of the current department. No widgets: the form and duvoctl call it.
class TableOpening {
public:
    struct Options {
        bool definedTablesOnly = true; // ("Masa", "Sadece Tanımlı Masaya Siparis Al")
        bool coversRequired = false;   // ("Kisi", "Kişi Sayısı Zorunlu Girilsin")
        bool ownWaiterOnly = false;    // ("Garson", "Masaya Sadece Açan Garson Devam Edebilsin")
        bool waitersOfDepartment = false; // ("Garson", "Garsonları Sadece Çalıştıkları Deparmanda Göster")
        bool pickWaiter = true;           // ("Garson", "Yeni Adisyon Açarken Garson Seç")
        static Options read();
    };

    // What the person typed or chose. `waiter` is an entry of waiterChoices()
    // ("code:name"), a code, or empty.
    struct Request {
        QString table;
        QString covers = QStringLiteral("1");
        QString number; // ADISYONNO
        QString series; // ODERSERINO
        QString waiter;
    };

    enum class Result {
        NoTable,     // the table number is empty: the form puts the focus there
        NoCovers,    // covers are required and empty
        Undefined,   // not a table of the department (the message was shown)
        Existing,    // the table's open check is open, nothing created
        Opened,      // a new check, posted
        ChooseWaiter // a new check, posted; the waiter page is to pick its waiter
    };

    // "code:name" of the waiters the form offers; in own-waiter mode only the
    // current waiter's code and ":".
    static QStringList waiterChoices(const Options& o);
    // The entry the waiter field starts with: the signed-in waiter's, so that a
    // new check is theirs unless somebody else is picked.
    static QString presetWaiter(const Options& o);

    // "&Adisyon Aç".
    static Result open(TFDM& fdm, const Request& r, const Options& o);

    // "Masa &Rezerv ": the table becomes reserved. Its open check is closed when
    // it has no lines; a check with lines is an unpaid bill and is refused
    // (ValidationError), the table left as it was.
    static void reserve(TFDM& fdm, const QString& table);
    // "Masa &Temizle" (free and clean) and "Masa &Kapat   " (not in use).
    static void clean(TFDM& fdm, const QString& table);
    static void close(TFDM& fdm, const QString& table);

    // A table number may not start with "Z": that letter marks closed checks.
    // Throws ValidationError.
    static void checkTableNumber(const QString& table);
    // The three lines shown for a table the department does not define.
    static QString undefinedMessage(const QString& table);
};

} // namespace pos
