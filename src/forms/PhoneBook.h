#pragma once

#include <QStringList>
#include <QUrl>

namespace forms {

// The phone book (REHBER) without the screen: its pick lists, the customer accounts copied in, and the
// address a mail program opens a message to.
class PhoneBook {
public:
    static QStringList groups(); // "TelGrup.txt"
    static QStringList sexes();  // "Cins.txt"
    static constexpr const char* GroupsFile = "TelGrup.txt";
    // "F3 Cari Kartları Ekle": the accounts of CARI whose name the book does not hold yet (a database
    // without CARI reports the failed statement). False when it failed.
    static bool addAccounts();
    // "F4 EMail At": "mailto:" and each address followed by ";", in the order given; empty when there is
    // none. Only plain addresses go in: one that carries "?", "&", a space or the like (which would add
    // headers or attachments to the message) is left out.
    static QUrl mailto(const QStringList& addresses);
};

} // namespace forms
