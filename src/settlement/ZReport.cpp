#include "ZReport.h"

#include "AppContext.h"
#include "BusinessDate.h"
#include "Clock.h"
#include "Counters.h"
#include "Dialect.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "Parameters.h"
#include "PosContext.h"
#include "ReportMail.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "UserInterface.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace settlement {

using namespace fw;

namespace {

const QStringList kSteps{"Arşiv tabloları kontrol ediliyor",
                         "Açık adisyonlar kontrol ediliyor",
                         "Rapor hazırlanıyor",
                         "Adisyonlar arşivleniyor",
                         "Stoktan düşülüyor",
                         "Adisyonlar siliniyor",
                         "Rapor kaydediliyor",
                         "Gün kapatılıyor"};

// The keys the Z works on are fixed once, inside its transaction, in two temporary tables: every statement
// after that reads them, so the Z archives, books and deletes the same checks and lines, and a check opened
// or a line added elsewhere meanwhile stays where it is.
const char* kCheckKeys = "ZFIS";
const char* kLineKeys = "ZSATIR";
// The keyed lines that go into stock, joined once with their check and product: each voucher's statements
// then read a small table instead of joining the day's lines again.
const char* kStockLines = "ZSTOK";

QString columnList(const QString& table) {
    QStringList names;
    for (const ColumnDef& c : SchemaCatalog::instance().table(table)->columns)
        names << "[" + c.name + "]";
    return names.join(",");
}

void fixKeys(TMorvaneDB& db, const QString& condition, const QVariantList& values) {
    db.execRaw(
        QString("CREATE TEMP TABLE IF NOT EXISTS %1 (FISCOUNTER INTEGER PRIMARY KEY)").arg(kCheckKeys));
    db.execRaw(QString("CREATE TEMP TABLE IF NOT EXISTS %1 (COUNTER INTEGER PRIMARY KEY)").arg(kLineKeys));
    db.execRaw(QString("DELETE FROM %1").arg(kCheckKeys));
    db.execRaw(QString("DELETE FROM %1").arg(kLineKeys));
    // Closed checks only: one opened after the open-check test is not the day's.
    db.exec(QString("INSERT INTO %1 (FISCOUNTER) SELECT FISCOUNTER FROM ADISYON WHERE MASANO LIKE 'Z%' AND ")
                    .arg(kCheckKeys) +
                condition,
            values);
    db.exec(QString("INSERT INTO %1 (COUNTER) SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER IN "
                    "(SELECT FISCOUNTER FROM %2)")
                .arg(kLineKeys, kCheckKeys));
}

int count(TMorvaneDB& db, const QString& sql, const QVariantList& values = {}) {
    auto q = db.exec(sql, values);
    return q.next() ? q.value(0).toInt() : 0;
}

// The stock voucher's number: the "URUNFIS" counter, past a number today's vouchers already have. The
// counter is drawn again rather than the number raised beside it, so that the next voucher of this Z does
// not draw the same number once more.
int nextVoucher(TMorvaneDB& db, const QVariant& today) {
    for (;;) {
        const std::optional<int> drawn = Counters::NextCounter(db, "URUNFIS");
        if (!drawn)
            throw DatabaseError("Sıradaki Fis No Okunamıyor : URUNFIS");
        if (count(db, "SELECT COUNT(*) FROM URUNFIS WHERE TARIH=? AND [COUNTER]=?", {today, *drawn}) == 0)
            return *drawn;
    }
}

// The type of a catalogue column, for a work table that holds its values.
QString typeOf(const Dialect& d, const QString& table, const QString& column) {
    const ColumnDef* c = SchemaCatalog::instance().column(table, column);
    return c ? d.columnType(c->kind, c->size) : d.columnType(FieldKind::Memo, 0);
}

// The stock lines of the keyed checks: kind, food (1) or not (0), and what URUNISL takes, the check's
// discount off each price. Lines of a product missing from URUN are not booked.
void stageStockLines(TMorvaneDB& db) {
    const Dialect& d = db.dialect();
    db.execRaw(QString("CREATE TEMP TABLE IF NOT EXISTS %1 (TUR %2, YIYECEK SMALLINT, URUNKODU %3, TARIH %4, "
                       "SAAT %5, ADET %6, FIYAT %7, MODANO %8)")
                   .arg(kStockLines, typeOf(d, "ADISYON", "TUR"), typeOf(d, "ADSSATIR", "URUNKODU"),
                        typeOf(d, "ADISYON", "TARIH"), typeOf(d, "ADISYON", "ASAATI"),
                        typeOf(d, "ADSSATIR", "ADET"), typeOf(d, "ADSSATIR", "BIRIMFIYAT"),
                        typeOf(d, "ADISYON", "MODANO")));
    db.execRaw(QString("DELETE FROM %1").arg(kStockLines));
    db.exec(QString("INSERT INTO %1 (TUR,YIYECEK,URUNKODU,TARIH,SAAT,ADET,FIYAT,MODANO) "
                    "SELECT ADISYON.TUR, CASE WHEN URUN.TURU='1' THEN 1 ELSE 0 END, ADSSATIR.URUNKODU, "
                    "ADISYON.TARIH, ADISYON.ASAATI, ADSSATIR.ADET, "
                    "ADSSATIR.BIRIMFIYAT*(1-(COALESCE(ADISYON.INDORAN,0)/100)), ADISYON.MODANO "
                    "FROM (ADSSATIR INNER JOIN ADISYON ON ADSSATIR.FISCOUNTER = ADISYON.FISCOUNTER) "
                    "INNER JOIN URUN ON ADSSATIR.URUNKODU = URUN.KODU "
                    "WHERE ADSSATIR.[COUNTER] IN (SELECT [COUNTER] FROM %2)")
                .arg(kStockLines, kLineKeys));
}

// One kind of check into stock: its food lines into the food store and the rest into the drinks store,
// each group that has lines with a voucher of its own. `statement` holds the statement running, for the
// error log.
void bookKind(TMorvaneDB& db, const QString& kind, const QList<std::pair<QString, int>>& groups,
              QString& statement) {
    const QVariant today = db.dialect().toDb(Clock::today(), FieldKind::Date);
    const QString from = QString(" FROM %1 WHERE TUR=? AND YIYECEK=?").arg(kStockLines);
    const QString department = pos::Pos().CurrentDepartment;
    for (const auto& [store, food] : groups) {
        statement =
            "INSERT INTO URUNISL (KODU,TARIH,SAAT,CDEPART,ISLEMTURU,ADET,FIYAT,FISCOUNTER,SDEPART,PKODU) "
            "SELECT URUNKODU, TARIH, SAAT, ?, ?, ADET, FIYAT, CAST(? AS INTEGER), ?, MODANO" +
            from;
        const int voucher = nextVoucher(db, today); // a failed draw is logged with the statement it was for
        db.exec(statement, {store, kind, voucher, department, kind, food});
        statement = "INSERT INTO URUNFIS ([COUNTER],TARIH,ISLEMTURU,SAAT,CDEPART,TOPLAM,YETKILI,SDEPART) "
                    "SELECT CAST(? AS INTEGER), MAX(TARIH), ?, MAX(SAAT), ?, SUM(FIYAT*ADET), ?, ?" +
                    from + " HAVING COUNT(*) > 0";
        db.exec(statement, {voucher, kind, store, App().UserCode, department, kind, food});
    }
    statement.clear();
}

void bookStock(TMorvaneDB& db) {
    QString foodStore = " ", drinkStore = " "; // an empty store is written as a blank
    auto q = db.exec("SELECT DEPOY AS Y,DEPOI AS I FROM DEPART WHERE KODU=?", {pos::Pos().CurrentDepartment});
    if (q.next()) {
        if (!q.value(0).toString().isEmpty())
            foodStore = q.value(0).toString();
        if (!q.value(1).toString().isEmpty())
            drinkStore = q.value(1).toString();
    }
    q.finish();
    stageStockLines(db);
    // Which kinds have food or other lines: a voucher number is drawn only for a group with lines, so the
    // numbers run on without gaps.
    QSet<QString> withLines;
    {
        auto groups = db.exec(QString("SELECT DISTINCT TUR, YIYECEK FROM %1").arg(kStockLines));
        while (groups.next())
            withLines.insert(groups.value(0).toString() + "|" + groups.value(1).toString());
    }
    for (const QString kind : {"SATIS", "PERSONEL", "IKRAM", "ODENMEZ", "ZAYII"}) {
        QList<std::pair<QString, int>> groups;
        if (withLines.contains(kind + "|1"))
            groups.append({foodStore, 1});
        if (withLines.contains(kind + "|0"))
            groups.append({drinkStore, 0});
        if (groups.isEmpty())
            continue;
        // Each kind in a savepoint: "No" to the question drops that kind alone and the rest goes on.
        QString statement;
        try {
            Transaction kindStep(db);
            bookKind(db, kind, groups, statement);
            kindStep.commit();
        } catch (const DatabaseError& e) {
            if (AskYesNo("Stoktan duserken hata olustu; Z Raporu alma isini iptal etmek ister misiniz ? " +
                         e.message)) {
                WriteErrorLog("Z Raporu Iptal Hatali SQL :" + statement);
                throw;
            }
            WriteErrorLog("Z Raporu Hatali SQL :" + statement);
        }
    }
}

// Today's calendar date against the program date: the day closes only outside hotel mode, when the calendar
// has moved on and no check is left in the working tables.
bool closeDay(TMorvaneDB& db, QDate& programDate) {
    programDate = ProgramDate();
    if (pos::Pos().IntegrationMode == "0")
        return false;
    if (Clock::today() == programDate || count(db, "SELECT COUNT(*) FROM ADISYON") > 0)
        return false;
    if (!BusinessDate::set(programDate.addDays(1)))
        throw DatabaseError("Program tarihi ilerletilemedi.");
    programDate = ProgramDate();
    // The receipt numbers start again with the new day only, never twice in one day.
    if (ReadParam("Fis Noları", "Gun Sonunda Sıfırlansın", "1") == "1")
        Counters::ResetReceiptCounters();
    ShowInfo("Gün Kapatıldı ; Program Tarihi :" + programDate.toString("dd.MM.yyyy"));
    return true;
}

} // namespace

QStringList ZReport::steps() {
    return kSteps;
}

std::optional<ZReport::Result> ZReport::run(const XReport::Options& options, const Progress& progress,
                                            bool checkTables) {
    TMorvaneDB& db = FSDM->DB;
    int step = 0;
    auto next = [&] {
        if (progress)
            progress(kSteps[step], step + 1, int(kSteps.size()));
        ++step;
    };

    next();
    if (checkTables)
        for (const char* table : {"FISARSIV", "FSSTRARV", "URUNISL", "URUNFIS"})
            SchemaSteps::ensureTable(db, *SchemaCatalog::instance().table(table));

    QString typed;
    if (!CurrentUserInterface().inputQuery("Şifre", "Z Raporu Şifresini Giriniz", typed, true) ||
        !NamedPasswords::matches("Sistem", "Z Raporu Şifresi", typed))
        return std::nullopt;
    if (!AskYesNo("Adisyonlanız Arsivlenecek; Tüm İşlemleri Tamamladınız mı ?"))
        return std::nullopt;

    QString condition = " 1=1 ";
    QVariantList values;
    if (options.allDepartments) {
        if (!AskYesNo("Tüm Departmanlara Ait Z Raporu Alınacak. Emin misiniz ?"))
            throw ValidationError("İşlem Durduruldu !");
    } else {
        condition = " DEPKODU=? ";
        values << options.department;
    }
    const QString path = XReport::filePath(options); // a code that cannot name a file stops it here

    next();
    {
        auto q = db.exec("SELECT DEPKODU, MASANO FROM ADISYON WHERE MASANO NOT LIKE 'Z%' AND" + condition +
                             "ORDER BY MASANO",
                         values);
        if (q.next())
            throw ValidationError(q.value(0).toString() + " Departmanında " + q.value(1).toString() +
                                  " nolu masa adisyonu kapanmamış. Z raporu alınamaz..");
    }

    const bool archive = ReadParam("Z Raporu", "Adisyonları Arsive Kaydet", "1") != "0";
    const bool stock = ReadParam("Z Raporu", "Adisyonları Stoktan Düş", "1") != "0";
    Result result;
    result.reportDate = ProgramDate();
    // Written beside its place and moved in once the transaction has committed.
    QSaveFile file(path);
    next();
    try {
        db.close(); // a fresh connection for the day's last transaction
        db.open();
        Transaction t(db);
        fixKeys(db, condition, values);
        // Another terminal cannot reopen or change a check of the day until the Z ends (SQLite's writer lock
        // holds every other writer off already).
        if (db.dialect().isPostgres())
            db.exec(QString("SELECT FISCOUNTER FROM ADISYON WHERE FISCOUNTER IN (SELECT FISCOUNTER FROM %1) "
                            "FOR UPDATE")
                        .arg(kCheckKeys));
        QStringList lines;
        try {
            lines = XReport::build(options);
        } catch (const ValidationError&) {
            // No check to report: the day closes without a report file.
        }
        if (!lines.isEmpty()) {
            const QByteArray bytes = XReport::fileBytes(lines);
            InstallFolder::ensureFolder("ZRAP");
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw ValidationError("Rapor kaydedilemedi : " + path);
        }

        next();
        if (archive) {
            const QString checks = columnList("ADISYON"), rows = columnList("ADSSATIR");
            db.exec(QString("INSERT INTO FISARSIV (%1) SELECT %1 FROM ADISYON WHERE FISCOUNTER IN "
                            "(SELECT FISCOUNTER FROM %2)")
                        .arg(checks, kCheckKeys));
            db.exec(QString("INSERT INTO FSSTRARV (%1) SELECT %1 FROM ADSSATIR WHERE [COUNTER] IN "
                            "(SELECT [COUNTER] FROM %2)")
                        .arg(rows, kLineKeys));
        }

        next();
        if (stock)
            bookStock(db);

        next();
        result.lines = db.exec(QString("DELETE FROM ADSSATIR WHERE [COUNTER] IN (SELECT [COUNTER] FROM %1)")
                                   .arg(kLineKeys))
                           .numRowsAffected();
        result.checks = db.exec(QString("DELETE FROM ADISYON WHERE FISCOUNTER IN (SELECT FISCOUNTER FROM %1)")
                                    .arg(kCheckKeys))
                            .numRowsAffected();
        t.commit();
    } catch (const DatabaseError& e) {
        file.cancelWriting();
        ShowInfo("Z Raporu Alınamadı.." + e.message);
        return std::nullopt;
    } catch (const ValidationError& e) {
        file.cancelWriting();
        ShowInfo("Z Raporu Alınamadı.." + e.message);
        return std::nullopt;
    }
    ShowInfo("Z Raporu Tamamlandı...");

    next();
    if (file.isOpen()) {
        if (file.commit()) {
            result.file = path;
            ShowInfo("Rapor Kaydedildi : " + path);
            // The mail takes a ".txt" copy; it is sent by the caller, after all this, and never undoes the Z.
            if (ReportMail::enabled() &&
                (QFile::exists(path + ".txt") ? QFile::remove(path + ".txt") : true) &&
                QFile::copy(path, path + ".txt"))
                result.mailFile = path + ".txt";
        } else {
            ShowError("Rapor kaydedilemedi : " + path);
        }
    }

    next();
    try {
        result.dayClosed = closeDay(db, result.programDate);
    } catch (const DatabaseError& e) {
        // The Z is done and stays done; only the date did not move on.
        ShowError("Gün kapatılamadı; program tarihini elle ilerletiniz : " + e.message);
        result.programDate = result.reportDate;
    }
    return result;
}

} // namespace settlement
