/*
 * Stateless helpers: two load pick lists from choice files with built-in entries, one copies
 * accounts with a single SQL insert, and one builds a mail URL.
 */
#include "PhoneBook.h"

#include "ChoiceFile.h"
#include "Queries.h"

#include <QRegularExpression>

namespace forms {

QStringList PhoneBook::groups() {
    return fw::ChoiceFile::load(GroupsFile,
                                {"VIP", "TOP VIP", "BASIN", "PROTOKOL", "YURTDISI", "YONETICI", "BLACK",
                                 "SAHIBI", "ÖĞRENCİ", "ÖĞRETMEN", "İŞADAMI", "MÜHENDİS", "AKADEMISYEN"});
}

QStringList PhoneBook::sexes() {
    return fw::ChoiceFile::load("Cins.txt", {"Bay", "Bayan"});
}

bool PhoneBook::addAccounts() {
    // NOT IN is never true against a set that holds a null, so without the IS NOT NULL test one
    // nameless row in REHBER would stop the whole insert.
    return fw::RunSQL("INSERT INTO REHBER ( ADISOYADI, ISADRES, ISADRES2, EMAIL, CEPTEL, ISFAXNO, ISTEL, "
                      "ISTEL2,GRUBU,ISADRES3 )  SELECT CARI.UNVANI, CARI.ADRES1, CARI.ADRES2, CARI.EMAIL, "
                      "CARI.GSM, CARI.FAX, CARI.TEL1, CARI.TEL2,CARI.GRUBU,CARI.STATUSU FROM CARI WHERE  "
                      "CARI.UNVANI NOT IN (SELECT ADISOYADI FROM REHBER WHERE ADISOYADI IS NOT NULL)")
        .ok();
}

QUrl PhoneBook::mailto(const QStringList& addresses) {
    // Requires exactly one "@" and a dot somewhere after it, with text around both. ";" is barred
    // because the loop below uses it as the separator.
    static const QRegularExpression plain(
        R"(^[^\s@?&;,:<>"'/\\%#]+@[^\s@?&;,:<>"'/\\%#]+\.[^\s@?&;,:<>"'/\\%#]+$)");
    QString to;
    for (const QString& a : addresses)
        if (plain.match(a.trimmed()).hasMatch())
            to += a.trimmed() + ";";
    if (to.isEmpty())
        return {};
    QUrl url;
    url.setScheme("mailto");
    url.setPath(to);
    return url;
}

} // namespace forms
