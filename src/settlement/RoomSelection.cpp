#include "RoomSelection.h"

#include "CheckCustomer.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "Money.h"
#include "Parameters.h"
#include "TDDSet.h"
#include "TFDM.h"
#include "TFSDM.h"

#include <QFile>
#include <QSqlRecord>

namespace settlement {

using namespace fw;

namespace {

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

QString staffKind(const QString& cardKind) {
    static const QStringList known{"PERSONEL", "ODENMEZ", "ZAYII", "IKRAM"};
    return known.contains(cardKind) ? cardKind : QStringLiteral("PERSONEL");
}

} // namespace

QVariantMap RoomSelection::stayOfCard(const QString& card, QString* person) {
    for (int n = 1; n <= 5; ++n) {
        const QVariantMap stay = rowOf(QString("SELECT * FROM CIN WHERE MKARTNO%1=?").arg(n), {card});
        if (!stay.isEmpty()) {
            if (person)
                *person = QString::number(n);
            return stay;
        }
    }
    return {};
}

QVariantMap RoomSelection::stayOfRoom(const QString& room) {
    return rowOf("SELECT * FROM CIN WHERE ODANO=?", {room});
}

RoomSelection::Account RoomSelection::check(const QString& room, const QString& card,
                                            const QString& checkPerson) {
    if (room.isEmpty() && card.isEmpty())
        throw ValidationError("Hesabı Seçiniz");
    Account a;
    a.person = checkPerson.isEmpty() ? QStringLiteral("1") : checkPerson;
    if (!room.isEmpty()) {
        a.stay = stayOfRoom(room);
        if (a.stay.isEmpty())
            throw ValidationError("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
        a.kind = "SATIS";
    } else {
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
        if (ReadParam("Folyo", "Peşin Folyoya Adisyon Kesebilsin", "1") == "0" && number == "T9999")
            throw ValidationError("Peşin Hesaba Adisyon Kesilemez");
    }
    return a;
}

void RoomSelection::select(pos::TFDM& fdm, const QString& room, const QString& card) {
    if (!fdm.hasCheck())
        return;
    TDDSet& h = fdm.tAdisyon;
    const Account a = check(room, card, h.asString("FKISINO"));
    const qint64 kno = a.stay.value("KNO").toLongLong();
    if (a.isStay() && ReadParam("Odeme Al", "Folyo Hesap Limiti Kontrol", "0") == "1") {
        const double balance = pos::CheckCustomer::folioBalance(QString::number(kno));
        if (Money::minorUnits(balance + h.asFloat("TOPLAM")) >
            Money::minorUnits(a.stay.value("HLIMITI").toDouble()))
            throw ValidationError("Hesap Limiti Yetersiz");
    }
    const int counter = fdm.checkCounter();
    try {
        h.edit();
        h.setValue("TUR", a.kind);
        if (!a.isStay()) {
            const QString code = a.staff.value("KODU").toString();
            h.setValue("MUSTERIKODU", code);
            h.setValue("MODANO", code);
            h.setValue("MODAADI", a.staff.value("ADISOYADI").toString());
            const double rate = a.staff.value("INDORAN").toDouble();
            if (rate != 0 && rate != h.asFloat("INDORAN") &&
                AskYesNo("Karttaki İndirim Yüzdesi %" + QString::number(rate) + " İndirim Uygulansın mı ?"))
                h.setValue("INDORAN", rate);
        } else {
            h.setValue("MKNO", kno); // the check's own rules: lock, names, limit
            h.setValue("MODANO", a.stay.value("ODANO").toString());
            const bool byPerson = ReadParam("Folyo", "KisiNoya Göre İsmi Göster", "1") == "1";
            h.setValue("MODAADI",
                       a.stay.value(byPerson ? "MADI" + a.person : QStringLiteral("MADI1")).toString());
            const double rate = a.stay.value("FOLYOIND").toDouble();
            if (rate != 0 && rate != h.asFloat("INDORAN") &&
                AskYesNo("Folyodaki İndirim Yüzdesi " + QString::number(rate) + " Uygulansın mı ?"))
                h.setValue("INDORAN", rate);
        }
        h.setValue("FKISINO", a.person);
        h.post();
    } catch (...) {
        if (h.state() != DataSetState::Browse)
            h.cancel();
        fdm.OpenCheck("", counter);
        throw;
    }
    // Site statements that correct a room sale's prices: each file's text with the check's number
    // after it. Missing files and failing statements are passed over.
    if (a.isStay() && ReadParam("Folyo", "Folyoya Yazarken Fiyatları SQL Ile Düzenle", "0") == "1") {
        for (const char* name : {"UpdSql1.txt", "UpdSql2.txt", "UpdSql3.txt"}) {
            QFile file(InstallFolder::path(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString sql = QString::fromUtf8(file.readAll()).trimmed() + QString::number(counter);
            try {
                FSDM->DB.exec(sql);
            } catch (const std::exception&) {
                // the Part passes over a failing statement
            }
        }
        fdm.OpenCheck("", counter);
    }
    fdm.RecalcTotals();
    if (h.state() != DataSetState::Browse)
        h.post();
}

void RoomSelection::defineCard(const QString& room, const QString& card) {
    if (room.isEmpty() || card.isEmpty())
        throw ValidationError("Oda numarası ve Kart numarası bilgileri aynı anda girilmelidir.");
    const QVariantMap stay = rowOf("SELECT KNO,MKARTNO1,MKARTNO2 FROM CIN WHERE ODANO=?", {room});
    if (stay.isEmpty())
        throw ValidationError("Bu oda numarası Cin listesinde bulunamadı.");
    QString column;
    if (stay.value("MKARTNO1").toString().isEmpty())
        column = "MKARTNO1";
    else if (!stay.value("MKARTNO2").toString().isEmpty())
        throw ValidationError("Bu odaya ait kartlar zaten tanımlı.");
    else
        column = "MKARTNO2";
    FSDM->DB.exec("UPDATE CIN SET " + column + "=? WHERE KNO=?", {card, stay.value("KNO")});
    ShowInfo("Kart odaya tanımlandı.");
}

} // namespace settlement
