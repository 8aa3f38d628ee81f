/*
 * Finds the account a check is to be charged to and puts it on the check. check resolves a room or
 * card to an Account, either a CIN stay or a PERSONEL row, and throws when it may not be used;
 * shown turns that Account into captions and texts. select runs check again itself, then writes
 * the account to fdm.tAdisyon, posts and totals it, so it does not depend on an earlier call.
 * defineCard stores the card numbers that stayOfCard later searches. Rows travel as maps keyed by
 * upper-case column name, and an empty map means nothing was found.
 */
#include "RoomSelection.h"

#include "CheckCustomer.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "PosContext.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QFile>
#include <QSqlRecord>

namespace settlement {

using namespace fw;

namespace {

// Gives the first row only; further matches are ignored. Without a row the map stays empty, which
// callers test with isEmpty.
QVariantMap rowOf(const QString& sql, const QVariantList& values) {
    auto q = FSDM->DB.exec(sql, values);
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toUpper(), q.value(i));
    }
    return row;
}

// An unknown or empty card kind counts as "PERSONEL". The result is never "SATIS", which
// Account::isStay relies on to tell staff from stays.
QString staffKind(const QString& cardKind) {
    static const QStringList known{"PERSONEL", "ODENMEZ", "ZAYII", "IKRAM"};
    return known.contains(cardKind) ? cardKind : QStringLiteral("PERSONEL");
}

} // namespace

// A card handed out again may still sit on a departed stay: the guest in the house wins.
QVariantMap RoomSelection::stayOfCard(const QString& card, QString* person) {
    QVariantMap departed;
    QString departedPerson;
    for (int n = 1; n <= 5; ++n) {
        auto q =
            FSDM->DB.exec(QString("SELECT * FROM CIN WHERE MKARTNO%1=? ORDER BY KNO DESC").arg(n), {card});
        while (q.next()) {
            QVariantMap stay;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                stay.insert(r.fieldName(i).toUpper(), q.value(i));
            if (stay.value("ODANO").toString().startsWith('G')) {
                // Only the first departed stay is kept, and the search goes on through all five
                // card columns before it is used. If the card is MKARTNO1 of departed stay 900 and
                // MKARTNO2 of in-house stay 850, the result is 850 with person "2".
                if (departed.isEmpty()) {
                    departed = stay;
                    departedPerson = QString::number(n);
                }
                continue;
            }
            if (person)
                *person = QString::number(n);
            return stay;
        }
    }
    // When no stay has the card, the caller's person is left as it was.
    if (person && !departed.isEmpty())
        *person = departedPerson;
    return departed;
}

QList<std::pair<QString, int>> RoomSelection::inHouse() {
    QList<std::pair<QString, int>> out;
    for (auto q = FSDM->DB.exec("SELECT ODANO, MADI1, KNO FROM CIN WHERE ODANO NOT LIKE 'G%' AND "
                                "(KONAKLAMA='SOLD' OR KONAKLAMA='COMP') ORDER BY ODANO");
         q.next();)
        out.append({q.value(0).toString() + " " + q.value(1).toString(), q.value(2).toInt()});
    return out;
}

QVariantMap RoomSelection::stayOfRoom(const QString& room) {
    return rowOf("SELECT * FROM CIN WHERE ODANO=?", {room});
}

RoomSelection::Account RoomSelection::check(const QString& room, const QString& card,
                                            const QString& checkPerson) {
    if (room.isEmpty() && card.isEmpty())
        throw ValidationError("Hesabı Seçiniz");
    Account a;
    // Stands for a room entry only; a card replaces it with the holder's number, or with "1" for
    // staff.
    a.person = checkPerson.isEmpty() ? QStringLiteral("1") : checkPerson;
    if (!room.isEmpty()) {
        a.stay = stayOfRoom(room);
        if (a.stay.isEmpty())
            throw ValidationError("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
        a.kind = "SATIS";
    } else {
        // Stays are searched before staff. A card left on a departed stay is found here too and
        // refused below, so it does not go on to PERSONEL.
        a.stay = stayOfCard(card, &a.person);
        if (!a.stay.isEmpty()) {
            a.kind = "SATIS";
        } else {
            a.staff = rowOf("SELECT * FROM PERSONEL WHERE KARTNO=?", {card});
            if (a.staff.isEmpty())
                throw ValidationError("Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
            a.person = "1";
            a.kind = staffKind(a.staff.value("KARTTURU").toString());
        }
    }
    if (a.isStay()) {
        const QString stay = a.stay.value("KONAKLAMA").toString();
        const QString number = a.stay.value("ODANO").toString();
        if (stay != "SOLD" && stay != "COMP")
            throw ValidationError("Adisyon Kesebilmek İçin Konaklama Şekli SOLD veya COMP olmalıdır");
        if (number.startsWith('G'))
            throw ValidationError("CheckOut Olmuş Odaya İşlem Girilemez");
        // The cash folio is refused only when the parameter is "0"; without a setting it is
        // allowed.
        if (ReadParam("Folyo", "Peşin Folyoya Adisyon Kesebilsin", "1") == "0" && number == "T9999")
            throw ValidationError("Peşin Hesaba Adisyon Kesilemez");
    }
    return a;
}

QList<RoomSelection::Shown> RoomSelection::shown(const Account& a) {
    QList<Shown> list;
    // Numbers that arrive as doubles are shown as money, other types as their plain text.
    auto text = [](const QVariant& v) {
        return v.typeId() == QMetaType::Double ? Money::format(v.toDouble()) : v.toString();
    };
    if (a.isStay()) {
        const QVariantMap& s = a.stay;
        // The site chooses which CIN column is shown as the note. It is upper-cased to match the
        // map's keys; a column that CIN lacks gives an empty text.
        const QString noteColumn =
            ReadParam("HESAP AL", "NOTTA GOZUKMESI ISTENILEN NOT", "ODANOTU").toUpper();
        list << Shown{"ODANO", "Oda No", s.value("ODANO").toString()}
             << Shown{"PAX", "Pax",
                      QString("%1+%2+%3")
                          .arg(s.value("KISI").toInt())
                          .arg(s.value("COCUK").toInt())
                          .arg(s.value("COCUK2").toInt())}
             << Shown{"KISINO", "Kişi No", a.person} << Shown{"MADI1", "Adı", s.value("MADI1").toString()}
             << Shown{"MADI2", "2. Kişi", s.value("MADI2").toString()}
             << Shown{"PAN", "Pansiyon", s.value("PAN").toString()}
             << Shown{"ACENTA", "Acenta", s.value("ACENTA").toString()}
             << Shown{"KONAKLAMA", "Konaklama", s.value("KONAKLAMA").toString()}
             << Shown{"FOLYOIND", "Folyo İndirimi", text(s.value("FOLYOIND"))}
             << Shown{"HLIMITI", "Limit", text(s.value("HLIMITI"))}
             << Shown{"CCTYPE", "Statü", s.value("CCTYPE").toString()}
             << Shown{noteColumn, "Not", s.value(noteColumn).toString()};
    } else {
        const QVariantMap& p = a.staff;
        list << Shown{"ADISOYADI", "Adı Soyadı", p.value("ADISOYADI").toString()}
             << Shown{"KODU", "Kodu", p.value("KODU").toString()}
             << Shown{"KARTTURU", "Kart Türü", p.value("KARTTURU").toString()}
             << Shown{"INDORAN", "İndirim %", text(p.value("INDORAN"))}
             << Shown{"KREDILIMITI", "Kredi Limiti", text(p.value("KREDILIMITI"))};
    }
    list << Shown{"TUR", "Tür", a.kind};
    return list;
}

void RoomSelection::select(pos::TFDM& fdm, const QString& room, const QString& card, const QString& person) {
    if (!fdm.hasCheck())
        return;
    TDDSet& h = fdm.tAdisyon;
    // The person comes from the screen, else from the check's FKISINO, else check uses "1". A
    // refusal here comes before the check is put in edit, so nothing needs undoing.
    const Account a = check(room, card, person.isEmpty() ? h.asString("FKISINO") : person);
    const qint64 kno = a.stay.value("KNO").toLongLong();
    // The hotel's cash account has no limit.
    if (a.isStay() && ReadParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "0") == "1" &&
        QString::number(kno) != pos::Pos().CashAccountKno && a.stay.value("ODANO").toString() != "T9999") {
        const double balance = pos::CheckCustomer::folioBalance(QString::number(kno));
        // Compared in minor units, so that floating-point residue cannot tip the result. With a
        // balance of 900 and a limit of 1000, a check of 100 passes and one of 150 is refused.
        if (Money::minorUnits(balance + h.asFloat("TOPLAM")) >
            Money::minorUnits(a.stay.value("HLIMITI").toDouble()))
            throw ValidationError("Hesap Limiti Yetersiz");
    }
    // Taken before the edit, so the check can be opened again by its number after a failure.
    const int counter = fdm.checkCounter();
    try {
        h.edit();
        h.setValue("TUR", a.kind);
        if (!a.isStay()) {
            const QString code = a.staff.value("KODU").toString();
            h.setValue("MKNO", 0); // off a stay it may have been on
            h.setValue("MUSTERIKODU", code);
            h.setValue("MODANO", code);
            h.setValue("MODAADI", a.staff.value("ADISOYADI").toString());
            const double rate = a.staff.value("INDORAN").toDouble();
            // Asked only when the card has a rate that differs from the check's; answering no
            // keeps the check's rate.
            if (rate != 0 && rate != h.asFloat("INDORAN") &&
                AskYesNo("Karttaki İndirim Yüzdesi %" + QString::number(rate) + "İndirim Uygulansın mı ?"))
                h.setValue("INDORAN", rate);
        } else {
            h.setValue("MKNO", kno); // the check's own rules: lock, names, limit
            h.setValue("MODANO", a.stay.value("ODANO").toString());
            const bool byPerson = ReadParam("Folyo", "KisiNoya Göre İsmi Göster", "1") == "1";
            // Person "A" (the whole stay) has no name of its own: the card holder's.
            const bool ownName = byPerson && a.person >= "1" && a.person <= "5";
            h.setValue("MODAADI",
                       a.stay.value(ownName ? "MADI" + a.person : QStringLiteral("MADI1")).toString());
            const double rate = a.stay.value("FOLYOIND").toDouble();
            if (rate != 0 && rate != h.asFloat("INDORAN") &&
                AskYesNo("Folyodaki İndirim Yüzdesi " + QString::number(rate) + " Uygulansın mı ?"))
                h.setValue("INDORAN", rate);
        }
        // RoomCharge later writes this number as KISINO on the folio rows.
        h.setValue("FKISINO", a.person);
        h.post();
    } catch (...) {
        // Drops the unposted edits first, then reads the stored check back, so the screen does not
        // go on with a half-changed account. The error still reaches the caller.
        if (h.state() != DataSetState::Browse)
            h.cancel();
        fdm.OpenCheck("", counter);
        throw;
    }
    // Site statements that correct a room sale's prices: each file's text with the check's number
    // after it. Missing files and failing statements are passed over.
    if (a.isStay() && ReadParam("Folyo", "Folyoya Yazarken Fiyatları SQL Ile Düzenle", "0") == "1") {
        // Run in this order and after the post, so the statements work on a check that already
        // carries its new account.
        for (const char* name : {"UpdSql1.txt", "UpdSql2.txt", "UpdSql3.txt"}) {
            QFile file(InstallFolder::path(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The file's text must end where the number belongs, such as "... WHERE FISCOUNTER=";
            // check 57 then completes it as "FISCOUNTER=57". Trimming removes a final line break.
            const QString sql = QString::fromUtf8(file.readAll()).trimmed() + QString::number(counter);
            try {
                FSDM->DB.exec(sql);
            } catch (const std::exception&) {
                // a failing statement is passed over, as older installations do
            }
        }
        // The statements change the database behind the data set, so the check is read again
        // before it is totalled.
        fdm.OpenCheck("", counter);
    }
    fdm.RecalcTotals();
    // Totalling can leave the check in edit; posting stores the new totals.
    if (h.state() != DataSetState::Browse)
        h.post();
}

void RoomSelection::defineCard(const QString& room, const QString& card) {
    if (room.isEmpty() || card.isEmpty())
        throw ValidationError("Oda numarası ve Kart numarası bilgileri aynı anda girilmelidir.");
    // Only the first two card columns are filled from here, although stayOfCard searches all five.
    const QVariantMap stay = rowOf("SELECT KNO,MKARTNO1,MKARTNO2 FROM CIN WHERE ODANO=?", {room});
    if (stay.isEmpty())
        throw ValidationError("Bu oda numarası Cin listesinde bulunamadı.");
    // One card opens one room: a card still on another guest's stay would charge the wrong folio.
    const QVariantMap holder = stayOfCard(card);
    // A card still on a departed stay may be given out again, and one on this same stay is not
    // refused here. Comparing KNO tells the stay itself, not just its room.
    if (!holder.isEmpty() && !holder.value("ODANO").toString().startsWith('G') &&
        holder.value("KNO").toLongLong() != stay.value("KNO").toLongLong())
        throw ValidationError("Bu kart " + holder.value("ODANO").toString() + " nolu odaya tanımlı.");
    QString column;
    if (stay.value("MKARTNO1").toString().isEmpty())
        column = "MKARTNO1";
    else if (!stay.value("MKARTNO2").toString().isEmpty())
        throw ValidationError("Bu odaya ait kartlar zaten tanımlı.");
    else
        column = "MKARTNO2";
    // The column name is one of the two constants above, so no typed text enters the SQL; the card
    // and KNO are bound. The update goes by KNO and so touches just the stay read above.
    FSDM->DB.exec("UPDATE CIN SET " + column + "=? WHERE KNO=?", {card, stay.value("KNO")});
    ShowInfo("Kart odaya tanımlandı.");
}

} // namespace settlement
