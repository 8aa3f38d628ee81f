#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace fw {
class TDDSet;
}
namespace pos {
class TFDM;
}

namespace settlement {

// The discount table INDTANIM applied to a check: each revenue group of a hotel guest's, a cash-account
// guest's or a staff member's check gets one rate, the priority rule stacked with the cumulative rules,
// written onto its lines; all-inclusive guests get the all-inclusive products free in the day's window; a
// rule chosen by hand (SECINDID) replaces the table's rate on its groups. No widgets.
class DiscountTable {
public:
    // The guest as a rule sees it. An empty text is "ZZZZZZZZZZ", so that it matches only rules that
    // leave that condition empty.
    struct Guest {
        QString department, guestGroup, reservationGroup, agency, source;
        int stays = 0;
    };
    // Nothing for a check the table does not apply to (kinds other than "SATIS" and "ODENMEZ").
    static std::optional<Guest> guestOf(const fw::TDDSet& check);

    // The combined rate of a revenue group (0 to 1) and the rule numbers that made it, each followed by "#".
    struct Rate {
        double rate = 0;
        QString rules;
    };
    static Rate rateFor(const Guest& guest, const QDate& day, const QTime& at, const QString& group);

    // "ApplyDiscountTable" on the open check of `fdm`, in one transaction: a failure leaves the lines and
    // totals as they were and goes on to the caller (DatabaseError). Says "Ürün Kartlarındaki Gelir Grupları
    // Tanımsız; …" when no line has a revenue group.
    static void apply(pos::TFDM& fdm);
    // The same on a stored check a hotel stay was just put on, once its header is written; one transaction
    // (inside the caller's, when there is one).
    static void applyToStay(fw::TDDSet& check);

    // "İndirimi Seç": the rule `id` chosen by hand with its reason; false, after "İndirim Sebebini Yazınız
    // …", when the reason has fewer than 6 letters. "İndirimi Sil" takes the choice back. Both post the check
    // and say so.
    static bool choose(pos::TFDM& fdm, int id, const QString& reason);
    static void clear(pos::TFDM& fdm);

    // The member lookup ("Ind Sor"): guest profiles whose name holds `name` (Turkish capitals), else whose
    // card number is `card`; "&İndirimi Adisyona Aktar" puts the member on the open check (its discount and
    // name) and applies the table.
    struct Member {
        int mid = 0;
        QString name, card;
        double discount = 0;
    };
    static QList<Member> members(const QString& name, const QString& card);
    static void giveMember(pos::TFDM& fdm, const Member& member);

    // The pickers of the rule screen: for a list column (DEPART, URUNGRUBU, ACENTA, KAYNAK, MISGRUBU,
    // REZGRUBU) its choices as code and shown text, which of them the column's text holds (whole entries),
    // and the column's text for the ticked codes (each followed by ","; departments joined by ",").
    struct Choice {
        QString code, shown;
    };
    static QList<Choice> choices(const QString& column);
    static QStringList held(const QString& column, const QString& text);
    static QString columnText(const QString& column, const QStringList& codes);
    // A new rule: valid this calendar year, all day.
    static void newRule(fw::TDDSet& rule);
    // The rules a cashier may choose by hand (POSIND set): number and name.
    static QList<Choice> manualRules();

    // A code list of a rule ("ABC,DEF," or, for departments, "01,02") holds `code` as a whole entry.
    static bool listHolds(const QString& list, const QString& code);

    // Where the table applies by itself: the print and payment buttons with ("Folyo", "Folyo Indirimlerini
    // Indirim Tablosundan Hesapla") on, and the hotel payment's account check.
    static void install();

private:
    // `said`: the messages to show once the transaction is over (text, and a colour for a big message).
    static void applyTo(fw::TDDSet& check, bool post, QList<std::pair<QString, QString>>& said);
};

} // namespace settlement
