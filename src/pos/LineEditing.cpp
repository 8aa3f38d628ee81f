/*
 * Changes the current line of the open check and keeps the stock in step with its quantity. Each
 * operation first makes sure there is a current line, then asks for whatever password, parameter
 * or confirmation it needs, and only then runs its writes as one unit through a shared helper that
 * reports failure as false. Most edits go through the tAdsSatir dataset; adding or taking one and
 * splitting write to the stored rows instead, so they load the lines again afterwards.
 */
#include "LineEditing.h"

#include "Clock.h"
#include "Errors.h"
#include "Guarded.h"
#include "HappyHour.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PosStatements.h"
#include "ProductEntry.h"
#include "SchemaCatalog.h"
#include "TFDM.h"
#include "TFSDM.h"
#include "TicketPrints.h"

#include <QStringList>

namespace pos {

using namespace fw;

namespace {

// A line change and its stock change together; a refusal is shown and the current line stays current.
bool together(TFDM& fdm, const std::function<void()>& change) {
    // The row is noted before the change because a failed one may leave the dataset elsewhere.
    // Guarded turns the exception into false, and the cursor is then put back.
    const int row = fdm.tAdsSatir.recNo();
    if (Guarded([&] { fdm.ChangeTogether(change); }))
        return true;
    fdm.tAdsSatir.moveTo(row);
    return false;
}

bool validAmount(const QString& typed, double* value) {
    // A typed -1 is refused even though it reads as a number.
    if (!ProductEntry::readNumber(typed, value) || *value == -1) {
        ShowError("Geçersiz Bir Rakam Girdiniz");
        return false;
    }
    return true;
}

// One more or one less of the current line, on the line as stored, with its stock.
bool addOne(TFDM& fdm, double step) {
    TDDSet& l = fdm.tAdsSatir;
    // Code and key are copied out first: the change works by key on the stored row, and the key
    // finds the line again after the reload.
    const QString code = l.asString("URUNKODU");
    const qint64 key = l.value("COUNTER").toLongLong();
    const bool done = together(fdm, [&] {
        // Throwing, rather than returning, abandons the whole change before stock or totals are
        // touched and gives the user the reason.
        if (!TFDM::AddQuantity(key, step))
            throw ValidationError("Sipariş verilen ürün değiştirilemez.");
        // Stock moves against the line: a step of 1 takes one out, a step of -1 puts one back.
        PosStatements::changeStock(code, -step);
        fdm.RecalcTotals();
    });
    if (done) {
        fdm.ReloadLines();
        l.locate("COUNTER", key);
    }
    return done;
}

} // namespace

bool LineEditing::hasLine(TFDM& fdm) {
    // The other methods read the current row without further checks, so they depend on this test
    // coming first.
    return fdm.hasCheck() && fdm.tAdsSatir.active() && !fdm.tAdsSatir.isEmpty() && fdm.tAdsSatir.recNo() >= 0;
}

bool LineEditing::increase(TFDM& fdm) {
    return hasLine(fdm) && addOne(fdm, 1);
}

bool LineEditing::decrease(TFDM& fdm) {
    // The order matters: no password is asked without a line, and nothing changes without the
    // password.
    return hasLine(fdm) && AskPassword("Adisyon Satir Azalt") && addOne(fdm, -1);
}

bool LineEditing::setNote(TFDM& fdm, const QString& note) {
    if (!hasLine(fdm))
        return false;
    TDDSet& l = fdm.tAdsSatir;
    const qint64 key = l.value("COUNTER").toLongLong();
    const bool done = together(fdm, [&] {
        l.setValue("ACIKLAMA", note.trimmed());
        l.post();
    });
    if (!done) {
        // The refused note is still pending in the dataset; cancelling drops it so that a later
        // post cannot write it.
        l.cancel();
        l.locate("COUNTER", key);
    }
    return done;
}

bool LineEditing::remove(TFDM& fdm) {
    if (!hasLine(fdm) || !AskPassword("Adisyon Satir Sil"))
        return false;
    TDDSet& l = fdm.tAdsSatir;
    // With the parameter at its default "0", a line whose YAZ is set cannot be deleted. The next
    // parameter, when "1", blocks deletion for every line.
    if (ReadParam("Sipariş", "Sipariş Sonrası Silme Olsun", "0") == "0" && l.asBool("YAZ")) {
        ShowError("Siparişi Verilmiş Silinemez, -  Giriniz ");
        return false;
    }
    if (ReadParam("Sipariş", "Silme Tamamen İptal", "0") == "1") {
        ShowError("Silme İşlemi İptal Edilmiş");
        return false;
    }
    // Both values are read before the delete, since afterwards the row they describe is no longer
    // current.
    const QString code = l.asString("URUNKODU");
    const double quantity = l.asFloat("ADET");
    if (!AskYesNo(l.asString("URUNADI") + " x " + QString::number(quantity) + " Silinecek !"))
        return false;
    return together(fdm, [&] {
        PosStatements::changeStock(code, quantity);
        l.del();
    });
}

bool LineEditing::complimentary(TFDM& fdm) {
    if (!hasLine(fdm) || !AskPassword("Adisyon Satir Ikram"))
        return false;
    // The window is looked up by department name; a department without the parameter gets the
    // whole day.
    const QString window =
        ReadParam("Happy Hour", Pos().CurrentDepartmentName + " Happy Hour Saatleri", "00:00-24:00");
    if (!HappyHour::inWindow(window, Clock::now().time())) {
        ShowError("Happy Hour Saatleri Değil !");
        return false;
    }
    if (!AskYesNo("Bu ürünün fiyatı sıfırlanacaktır, Emin misiniz ? "))
        return false;
    TDDSet& l = fdm.tAdsSatir;
    return together(fdm, [&] {
        l.setValue("BIRIMFIYAT", 0);
        // This replaces any note the line already had.
        l.setValue("ACIKLAMA", "IKRAM");
        l.post();
    });
}

bool LineEditing::setPerson(TFDM& fdm, int person) {
    if (!hasLine(fdm))
        return false;
    EditLockBypass bypass; // a person number may go on a sent line
    TDDSet& l = fdm.tAdsSatir;
    return together(fdm, [&] {
        l.setValue("H", person);
        l.post();
    });
}

bool LineEditing::changePrice(TFDM& fdm, const QString& typed) {
    if (!hasLine(fdm) || typed.trimmed().isEmpty())
        return false;
    double price = 0;
    if (!validAmount(typed, &price))
        return false;
    // The lock on sent lines is lifted only while this object lives, that is, until the method
    // returns.
    EditLockBypass bypass;
    TDDSet& l = fdm.tAdsSatir;
    return together(fdm, [&] {
        l.setValue("BIRIMFIYAT", price);
        l.post();
    });
}

bool LineEditing::priceFromTotal(TFDM& fdm, const QString& typed) {
    if (!hasLine(fdm) || typed.trimmed().isEmpty())
        return false;
    double total = 0;
    if (!validAmount(typed, &total))
        return false;
    EditLockBypass bypass;
    TDDSet& l = fdm.tAdsSatir;
    // A quantity of 0 counts as 1 to avoid dividing by zero. Otherwise a total of 90 on a line of
    // 3 gives a unit price of 30.
    const double quantity = l.asFloat("ADET") == 0 ? 1 : l.asFloat("ADET");
    return together(fdm, [&] {
        l.setValue("BIRIMFIYAT", total / quantity);
        l.post();
    });
}

bool LineEditing::setQuantity(TFDM& fdm, const QString& typed) {
    double quantity = 0;
    if (!hasLine(fdm) || !ProductEntry::readNumber(typed, &quantity) || quantity == 0)
        return false;
    TDDSet& l = fdm.tAdsSatir;
    // The difference has to be taken before ADET is overwritten. Going from 2 to 5 gives 3, so the
    // stock changes by -3; going from 5 to 2 gives -3 and returns 3.
    const double difference = quantity - l.asFloat("ADET");
    const QString code = l.asString("URUNKODU");
    return together(fdm, [&] {
        l.setValue("ADET", quantity);
        l.post();
        PosStatements::changeStock(code, -difference);
    });
}

bool LineEditing::askPrice(TFDM& fdm) {
    if (!hasLine(fdm) || !AskPassword("Fiyat Degistir Yetkisi"))
        return false;
    QString typed;
    return InputQuery("Tutar", "Fiyatı Giriniz", typed) && changePrice(fdm, typed);
}

bool LineEditing::askPriceFromTotal(TFDM& fdm) {
    if (!hasLine(fdm))
        return false;
    QString typed;
    return InputQuery("Tutar", "Toplam Tutarı Giriniz", typed) && priceFromTotal(fdm, typed);
}

bool LineEditing::splitLine(TFDM& fdm) {
    if (!hasLine(fdm))
        return false;
    TDDSet& l = fdm.tAdsSatir;
    const double quantity = l.asFloat("ADET");
    if (quantity <= 1) {
        ShowError("Bölme İşlemi İçin Adet 1 den fazla Olmalıdır.");
        return false;
    }
    if (!AskYesNo("Bölme İşlemi İçin Onay Veriyor musunuz ?"))
        return false;
    if (quantity != double(qint64(quantity)))
        return false; // a part of a unit cannot be split off
    // The original row stays as one of the pieces: a quantity of 4 becomes that row with ADET 1
    // plus 3 inserted copies. The sum is still 4, so the stock is not touched.
    const int copies = int(quantity) - 1;
    const qint64 key = l.value("COUNTER").toLongLong();
    const int check = fdm.checkCounter();
    EditLockBypass bypass;
    // Every column but the key; the stored amount of each piece is its own.
    QStringList columns;
    // Taking the names from the schema catalog means a column added there is copied without a
    // change here. COUNTER is left out so that each piece gets its own key.
    for (const ColumnDef& c : SchemaCatalog::instance().table("ADSSATIR")->columns)
        if (c.name != "COUNTER" && c.name != "ADET" && c.name != "TUTAR")
            columns << c.name;
    const QString list = columns.join(',');
    const bool done = together(fdm, [&] {
        // With ADET at 1 the amount equals the unit price, so TUTAR is set from BIRIMFIYAT here
        // and in the copies.
        FSDM->DB.exec("UPDATE ADSSATIR SET ADET=1, TUTAR=BIRIMFIYAT WHERE COUNTER=?", {key});
        for (int i = 0; i < copies; ++i) {
            auto made = FSDM->DB.exec("INSERT INTO ADSSATIR (" + list + ",ADET,TUTAR) SELECT " + list +
                                          ",1,BIRIMFIYAT FROM ADSSATIR WHERE COUNTER=? RETURNING COUNTER",
                                      {key});
            if (made.next()) // a piece of a line whose ticket began is a reprint too
                TicketPrints::carry(key, check, made.value(0).toLongLong());
            made.finish();
        }
    });
    if (!done)
        return false;
    // The pieces were written by SQL and the dataset does not know them yet; the check is reopened
    // by counter before its totals are recomputed.
    fdm.OpenCheck("", check);
    fdm.RecalcTotals();
    ShowInfo(QString::number(int(quantity)) + " Adetlik Bölme İşlemi Tamamlandı.");
    return true;
}

} // namespace pos
