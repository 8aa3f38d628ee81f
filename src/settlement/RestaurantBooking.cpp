/*
 * Runs the table bookings of restaurants straight against the database: lists and a table rack to
 * read, weekday menus, and the checks a booking passes on its way in. A new booking is filled with
 * its defaults, given a guest or a customer, then saved; the guest step reads the day and
 * restaurant that the defaults put there. The list and the dataset for printing share one SQL
 * builder, so they agree in rows and order. Refusals are thrown as ValidationError with the text
 * for the screen.
 */
#include "RestaurantBooking.h"

#include "AppContext.h"
#include "Clock.h"
#include "Errors.h"
#include "FieldKind.h"
#include "Parameters.h"
#include "SchemaCatalog.h"
#include "SchemaSteps.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TemplateEngine.h"

namespace settlement {

using namespace fw;

namespace {

// Bookings are matched with TARIH=?, an exact comparison, so the day is always passed as its
// midnight. fillNew stores the same midnight; a time of day in either place would make the rows
// miss each other.
QVariant dayValue(const QDate& day) {
    return FSDM->DB.dialect().toDb(QDateTime(day, QTime(0, 0)), FieldKind::DateTime);
}

// Sunday gives 7 % 7 + 1 = 1, so MENU1; Monday gives MENU2 and Saturday 6 % 7 + 1 = 7, MENU7. The
// name goes into the SQL text because a column cannot be a bound parameter.
QString menuColumn(const QDate& day) {
    return QString("MENU%1").arg(day.dayOfWeek() % 7 + 1); // Qt: Monday 1 … Sunday 7
}

const char* const Full = "Restoran Kapasitesi Dolmuştur; Daha Fazla Rezervasyon Alamazsınız !";

} // namespace

QList<RestaurantBooking::Restaurant> RestaurantBooking::restaurants() {
    QList<Restaurant> out;
    for (auto q = FSDM->DB.exec("SELECT RESTID, RESTADI FROM RESTTANIM ORDER BY SIRA, RESTID"); q.next();)
        out << Restaurant{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

void RestaurantBooking::repairTables() {
    TMorvaneDB& db = FSDM->DB;
    for (const char* name : {"RESTTANIM", "RESTREZERV"}) {
        const TableDef* table = SchemaCatalog::instance().table(name);
        QStringList columns;
        for (const auto& c : table->columns)
            columns << c.name;
        // WHERE 1=0 fetches no rows but still makes the database resolve each declared column, so
        // a missing table or column shows up as a DatabaseError. Only then is the schema step run.
        try {
            db.exec("SELECT " + columns.join(',') + " FROM " + name + " WHERE 1=0");
        } catch (const DatabaseError&) {
            SchemaSteps::ensureTable(db, *table);
        }
    }
}

// The order is that of the SELECT in listStatement after RESTREZID, because list() pairs names and
// values by position. It also serves as the list of names allowed for sorting, so a new column has
// to be added in both places.
const QStringList& RestaurantBooking::listColumns() {
    static const QStringList columns{"SAAT",   "MASA",  "ADISOYADI", "KISI",    "CCK",     "TOPLAM", "TEL",
                                     "ACENTA", "DURUM", "NOTU",      "YETKILI", "ITARIHI", "RESTADI"};
    return columns;
}

void RestaurantBooking::ListOrder::click(const QString& clicked) {
    if (clicked == "RESTADI" || !listColumns().contains(clicked))
        return;
    // Must be worked out before column is overwritten, as it compares with the previous one.
    // Clicking SAAT repeatedly gives ascending, descending, ascending; ITARIHI as the very first
    // click starts descending, newest first.
    descending = (clicked == column && !descending) || (clicked == "ITARIHI" && column.isEmpty());
    column = clicked;
}

namespace {

// The two placeholders are the day and then the restaurant. TOPLAM is an alias of the SELECT and
// so takes no R. prefix in the ORDER BY. RESTREZID comes last in the order, so rows with equal
// values keep a fixed sequence.
QString listStatement(const RestaurantBooking::ListOrder& order) {
    QString sql = "SELECT R.RESTREZID, R.SAAT, R.MASA, R.ADISOYADI, R.KISI, R.CCK, "
                  "COALESCE(R.KISI,0)+COALESCE(R.CCK,0) AS TOPLAM, R.TEL, R.ACENTA, R.DURUM, R.NOTU, "
                  "R.YETKILI, R.ITARIHI, T.RESTADI FROM RESTREZERV R LEFT JOIN RESTTANIM T ON "
                  "T.RESTID=R.RESTID WHERE R.TARIH=? AND R.RESTID=?";
    // The column comes from the list's own names only.
    if (RestaurantBooking::listColumns().contains(order.column) && order.column != "RESTADI")
        sql += " ORDER BY " + (order.column == "TOPLAM" ? QString("TOPLAM") : "R." + order.column) +
               (order.descending ? " DESC" : "") + ", R.RESTREZID";
    else
        sql += " ORDER BY R.RESTREZID";
    return sql;
}

} // namespace

void RestaurantBooking::openList(TDDSet& rows, int restaurant, const QDate& day, const ListOrder& order) {
    rows.close();
    rows.CommandText = listStatement(order);
    rows.Params = {dayValue(day), restaurant};
    rows.open();
}

QList<QVariantMap> RestaurantBooking::list(int restaurant, const QDate& day, const ListOrder& order) {
    TMorvaneDB& db = FSDM->DB;
    const QString sql = listStatement(order);
    QList<QVariantMap> out;
    for (auto q = db.exec(sql, {dayValue(day), restaurant}); q.next();) {
        QVariantMap row;
        row["RESTREZID"] = q.value(0).toInt();
        // Starts at 1 because column 0 is RESTREZID, which is not among the listed columns.
        int i = 1;
        for (const QString& c : listColumns()) {
            QVariant v = q.value(i++);
            if (c == "SAAT" || c == "ITARIHI")
                v = db.dialect().fromDb(v, FieldKind::DateTime);
            row[c] = v;
        }
        out << row;
    }
    return out;
}

QString RestaurantBooking::Card::text() const {
    return booking == 0 ? QString()
                        : name + " (" + QString::number(adults) + "+" + QString::number(children) + ") ";
}

QList<RestaurantBooking::Card> RestaurantBooking::rack(int restaurant, const QDate& day) {
    TMorvaneDB& db = FSDM->DB;
    // Looks for a table of any restaurant. When others have tables but this one has none, the rack
    // is simply empty.
    if (!db.exec("SELECT 1 FROM RESTMASA").next())
        throw ValidationError("Önce Masa Tanımlarını Yapınız");
    QList<Card> cards;
    // The day and the restaurant stand in the join condition, not in WHERE: a table without a
    // booking then stays in the result with null booking columns, which toInt turns into booking
    // 0, the mark of a free table.
    for (auto q = db.exec(
             "SELECT M.MASANO, M.KISIS, R.RESTREZID, R.ADISOYADI, R.KISI, R.CCK, R.SAAT FROM RESTMASA M "
             "LEFT JOIN RESTREZERV R ON R.MASA=M.MASANO AND R.TARIH=? AND R.RESTID=? "
             "WHERE M.SALONID=? ORDER BY M.MASANO",
             {dayValue(day), restaurant, restaurant});
         q.next();) {
        Card c;
        c.table = q.value(0).toString();
        c.seats = q.value(1).toInt();
        c.booking = q.value(2).toInt();
        c.name = q.value(3).toString();
        c.adults = q.value(4).toInt();
        c.children = q.value(5).toInt();
        c.arrival = db.dialect().fromDb(q.value(6), FieldKind::DateTime).toDateTime();
        cards << c;
    }
    return cards;
}

QString RestaurantBooking::menu(int restaurant, const QDate& day) {
    auto q = FSDM->DB.exec("SELECT " + menuColumn(day) + " FROM RESTTANIM WHERE RESTID=?", {restaurant});
    return q.next() ? q.value(0).toString() : QString();
}

// The text is cut to 200 characters before it is stored; only the column of that weekday changes,
// so the menu holds for the same weekday of every week.
void RestaurantBooking::saveMenu(int restaurant, const QDate& day, const QString& text) {
    FSDM->DB.exec("UPDATE RESTTANIM SET " + menuColumn(day) + "=? WHERE RESTID=?",
                  {text.left(200), restaurant});
}

// The inner COALESCE keeps a row with 2 adults and a null child count at 2; without it the sum of
// that row would be null and SUM would skip it. The outer one gives 0 for a day without bookings.
int RestaurantBooking::booked(int restaurant, const QDate& day) {
    auto q = FSDM->DB.exec("SELECT COALESCE(SUM(COALESCE(KISI,0)+COALESCE(CCK,0)),0) FROM RESTREZERV "
                           "WHERE TARIH=? AND RESTID=?",
                           {dayValue(day), restaurant});
    return q.next() ? q.value(0).toInt() : 0;
}

// An unknown restaurant or an empty TKISI counts as 0, which makes checkNew and save refuse every
// new booking there.
int RestaurantBooking::capacity(int restaurant) {
    auto q = FSDM->DB.exec("SELECT TKISI FROM RESTTANIM WHERE RESTID=?", {restaurant});
    return q.next() ? q.value(0).toInt() : 0;
}

QString RestaurantBooking::occupancy(int restaurant, const QDate& day) {
    return QString::number(booked(restaurant, day)) + " / " + QString::number(capacity(restaurant));
}

void RestaurantBooking::checkMenu(const QString& menuShown) {
    if (menuShown.trimmed().isEmpty())
        throw ValidationError("Menu Girilmemiş ; Rezervasyon Yapamazsınız !");
}

// Full means booked has reached the capacity: with 40 places, 39 booked passes and 40 is refused.
void RestaurantBooking::checkNew(int restaurant, const QDate& day, const QString& menuShown) {
    checkMenu(menuShown);
    if (capacity(restaurant) <= booked(restaurant, day))
        throw ValidationError(Full);
}

void RestaurantBooking::fillNew(TDDSet& booking, int restaurant, const QDate& day, const QString& table) {
    booking.setValue("TARIH", QDateTime(day, QTime(0, 0)));
    booking.setValue("MASA", table);
    booking.setValue("YETKILI", App().UserCode.left(50));
    booking.setValue("ITARIHI", Clock::now());
    // The parameter has to read as HH:mm; anything else falls back to 08:00, so a booking always
    // gets a valid arrival time.
    QTime arrival = QTime::fromString(ReadParam("Restoran", "Standart Rezervasyon Saati", "08:00"), "HH:mm");
    if (!arrival.isValid())
        arrival = QTime(8, 0);
    booking.setValue("SAAT", QDateTime(day, arrival));
    booking.setValue("RESTID", restaurant);
}

// All refusals come before the first setValue, so a refused guest leaves the booking as it was.
// TARIH and RESTID must already be set, since the checks read them.
void RestaurantBooking::takeGuest(TDDSet& booking, int stay) {
    TMorvaneDB& db = FSDM->DB;
    TDDSet guest;
    guest.eTableName = "CIN";
    guest.eFilter = "KNO=?";
    guest.Params = {stay};
    guest.open();
    if (guest.isEmpty())
        throw ValidationError("Misafir bulunamadı.");
    // A field the stay's row lacks gives an empty value, which counts as 0 persons or as no
    // departure date.
    auto value = [&](const char* field) { return guest.hasField(field) ? guest.value(field) : QVariant(); };
    const QDate day = booking.value("TARIH").toDateTime().date();
    const QDate out = value("COUTTARIHI").toDate();
    // The day of departure itself is refused: leaving on the 10th, the guest can book up to the
    // 9th. Without a departure date this check is skipped.
    if (out.isValid() && day >= out)
        throw ValidationError("Misafir " + out.toString("dd.MM.yyyy") + " Tarihinde Ayrılıyor.");
    // The booking's own number is left out of both searches below, so choosing the guest again on
    // a stored booking does not collide with itself.
    const int self = booking.asInt("RESTREZID");
    if (db.exec("SELECT 1 FROM RESTREZERV WHERE RESTREZID<>? AND TARIH=? AND KNO=?",
                {self, dayValue(day), stay})
            .next())
        throw ValidationError("Misafirin Bugüne Ait Başka Rezervasyonu Var ");
    bool number = false;
    int most = ReadParam("Restoran", "Her Alakart Restoran İçin Max Rezervasyon Sayısı", "1").toInt(&number);
    if (!number)
        most = 1;
    // Counts the guest's bookings in this restaurant on all days, not just this one. With a limit
    // of 1, one other booking is enough to refuse.
    auto n = db.exec("SELECT COUNT(*) FROM RESTREZERV WHERE RESTREZID<>? AND RESTID=? AND KNO=?",
                     {self, booking.asInt("RESTID"), stay});
    if (n.next() && n.value(0).toInt() >= most)
        throw ValidationError("Misafir Bu Restoran İçin Max Rezervasyon Sayısını Doldurmuş");
    booking.setValue("KNO", stay);
    booking.setValue("ADISOYADI", (value("ODANO").toString() + " " + value("MADI1").toString()).left(50));
    booking.setValue("KISI", value("KISI").toInt() + value("EK").toInt());
    booking.setValue("CCK", value("COCUK").toInt() + value("COCUK2").toInt());
}

// The customer number is set in any case; a name already typed is kept.
void RestaurantBooking::takeCustomer(TDDSet& booking, int customer) {
    booking.setValue("CARIID", customer);
    if (!booking.asString("ADISOYADI").trimmed().isEmpty())
        return;
    auto q = FSDM->DB.exec("SELECT UNVAN FROM MUSTERI WHERE MUSTERIID=?", {customer});
    if (q.next())
        booking.setValue("ADISOYADI", q.value(0).toString().left(50));
}

void RestaurantBooking::save(TDDSet& booking) {
    if (booking.asString("ADISOYADI").trimmed().isEmpty())
        throw ValidationError("Adı Soyadı Giriniz");
    // A booking for nobody would take a table and no place.
    if (booking.asInt("KISI") < 1)
        throw ValidationError("Kişi Sayısını Giriniz");
    // A changed booking is posted directly. The place and table checks below apply to inserts; the
    // booking's own persons and table would otherwise count against it.
    if (booking.state() != DataSetState::Insert) {
        booking.post();
        return;
    }
    TMorvaneDB& db = FSDM->DB;
    Transaction t(db);
    const int restaurant = booking.asInt("RESTID");
    const QDate day = booking.value("TARIH").toDateTime().date();
    // Checked again with the insert: the check row of the restaurant is locked for the transaction, so
    // another terminal's booking of that day waits for this one.
    db.exec("UPDATE RESTTANIM SET RESTID=RESTID WHERE RESTID=?", {restaurant});
    if (capacity(restaurant) <= booked(restaurant, day))
        throw ValidationError(Full);
    // Runs after the row lock above, so it sees a booking that another terminal committed while
    // this one waited. A throw here leaves before the post and the commit.
    if (db.exec("SELECT 1 FROM RESTREZERV WHERE RESTID=? AND TARIH=? AND MASA=?",
                {restaurant, dayValue(day), booking.asString("MASA")})
            .next())
        throw ValidationError("Bu masa o gün için başka bir terminalde ayrıldı.");
    booking.post();
    t.commit();
}

void RestaurantBooking::remove(int booking) {
    FSDM->DB.exec("DELETE FROM RESTREZERV WHERE RESTREZID=?", {booking});
}

void RestaurantBooking::checkTableChange(const TDDSet& table, bool deleting) {
    const QString before = table.oldValue("MASANO").toString();
    // An empty old number means a newly added table, which no booking can refer to yet. An edit
    // that keeps the number passes too; a deletion goes on to the search.
    if (before.isEmpty() || (!deleting && before == table.asString("MASANO")))
        return;
    if (FSDM->DB
            .exec("SELECT 1 FROM RESTREZERV WHERE RESTID=? AND MASA=? AND TARIH>=?",
                  {table.asInt("SALONID"), before, dayValue(Clock::now().date())})
            .next())
        throw ValidationError(before + " masasının bugün ve sonrasına rezervasyonları var; önce onları "
                                       "değiştiriniz ya da siliniz.");
}

void RestaurantBooking::checkTables(const TDDSet& tables) {
    for (int r = 0; r < tables.recordCount(); ++r)
        if (tables.valueAt(r, "MASANO").toString().trimmed().isEmpty())
            throw ValidationError("Masa No Giriniz");
}

bool RestaurantBooking::print(int booking, const QString& printer) {
    TDDSet set;
    set.eTableName = "RESTREZERV";
    set.eFilter = "RESTREZID=?";
    set.Params = {booking};
    set.open();
    if (set.isEmpty())
        throw ValidationError("Rezervasyon bulunamadı.");
    // The desk's printer when none is named; without one the person picks it.
    const QString to = printer.isEmpty() ? ReadParam("Restoran", "Rezervasyon Fiş Yazıcısı", "") : printer;
    // The one-row set serves both as header and as lines of the template. Only a result of 1
    // counts as printed.
    return output::PrintTemplate("RestRez.Rpf", &set, &set, to) == 1;
}

} // namespace settlement
