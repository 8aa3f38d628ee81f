#pragma once

#include "TDDSet.h"

#include <QString>
#include <functional>
#include <optional>

namespace pos {

// The point-of-sale data module: one check (tAdisyon) and its lines
// (tAdsSatir) open at a time, with every rule that fires when a check or a
// line is created, changed, priced, totalled, numbered, merged and closed.
// Created after FSDM; one per process (FDM).
class TFDM {
public:
    TFDM();
    ~TFDM();
    TFDM(const TFDM&) = delete;
    TFDM& operator=(const TFDM&) = delete;

    fw::TDDSet tAdisyon;
    fw::TDDSet tAdsSatir;
    fw::TDDSet tDepartL; // lookup source of DEPADI
    fw::TDDSet tGarson;  // lookup source of GADI
    fw::TDDSet tLUrun;   // lookup source of the product fields of the lines

    // Opens the open check of a table in the current department (counter 0)
    // or the check with that counter. False when there is none or on an error.
    bool OpenCheck(const QString& table, int counter = 0);
    void CloseCheckDatasets();
    // Reads the open check's lines again as stored.
    void ReloadLines() { openLines(); }
    // Recomputes the totals and closes the open check ("Z" before the table number).
    void CloseCheck();
    void RecalcTotals();
    void RecalcSubtotals();
    // Merges equal lines of the open check in one transaction; lines that
    // arrive meanwhile, or whose COUNTER is above `upTo` when given, are left
    // as they are. False when it failed (nothing changed).
    bool MergeLines(qint64 upTo = 0);
    // Runs a change of the open check (its lines, the stock) in one transaction; on
    // failure the check is read again as stored and the error goes on to the caller. The check's row is
    // locked first, so that what two terminals do to one check (a tap and a payment, two merges) happens
    // one after the other; a change of its lines (`lines`) is refused once the check was closed meanwhile
    // ("Kapanmış Çekte Değişiklik Yapılamaz.").
    void ChangeTogether(const std::function<void()>& change, bool lines = true);
    // Locks a check's row for the rest of the transaction; its table number, empty when it is gone.
    static QString LockCheck(int counter);
    // The merge itself, on any check, whatever the options; throws DatabaseError.
    // Unsent lines stay unsent, apart from the sent ones, unless `sendUnsent`.
    static void MergeStoredLines(int counter, qint64 upTo = 0, bool sendUnsent = false,
                                 const std::function<void()>& hook = {});

    // A new check on a table of the current department, posted; throws
    // ValidationError (for example when another terminal opened the table first).
    // `fill` sets what differs from the defaults before the check is posted.
    int CreateCheck(const QString& table, int covers, const std::function<void(fw::TDDSet&)>& fill = {});
    // The same in two steps: a new check left in insert state for the caller to fill, then posted (or
    // given up with CloseCheckDatasets). PostNewCheck throws ValidationError when the table was taken
    // meanwhile; the check stays in insert state then.
    void StartCheck(const QString& table, int covers);
    int PostNewCheck();
    bool isNewCheck() const { return tAdisyon.state() == fw::DataSetState::Insert; }
    // A new line of the open check with the product priced, posted; its unit price.
    double AddLine(const QString& productCode, double quantity);
    // Adds to the quantity of a stored unsent line in one statement, so that what
    // other terminals added meanwhile is kept; below zero the line becomes a
    // cancellation. False when the line was sent (or is gone) meanwhile. The
    // caller reads the lines again and recomputes the totals.
    static bool AddQuantity(qint64 line, double quantity);

    // Renews this terminal's hold on the open check (the screen's timer calls it).
    void keepHold();

    bool hasCheck() const { return tAdisyon.active() && !tAdisyon.isEmpty(); }
    // The discount table is being applied to the open check: a stay put on it needs no application of its
    // own.
    void StayDiscountsTaken() { m_stayDiscountsDue = false; }
    int checkCounter() const { return hasCheck() ? tAdisyon.asInt("FISCOUNTER") : 0; }

    // Tests run this between taking stock of the lines and rewriting them.
    std::function<void()> MergeHook;

private:
    void openLookups();
    void openLines(bool newCheck = false);
    void ownTableGuard(const QString& table);
    void newCheck();
    void beforeCheckPost();
    void newLine();
    void validateLine(const QString& field, const QVariant& value);
    void holdOpenCheck(bool renew = false);
    void releaseHold();

    int m_held = 0; // the check this terminal holds
    qint64 m_heldSince = 0;
    bool m_stayFound = false;        // the stay last given to MKNO was found and put on the check
    bool m_stayDiscountsDue = false; // a stay was put on the check being edited
};

inline TFDM* FDM = nullptr;

} // namespace pos
