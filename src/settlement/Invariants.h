#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace settlement {

// What must hold in a database however the program was stopped (a power cut, a killed terminal, a lost
// server): each rule reads the stored rows, all in one state of the database, and reports what breaks it.
//  toplam   a closed check's subtotal is the sum of its lines, its total the subtotal less the check
//           discount plus service (to the cent); an open check's subtotal is its lines' sum (printed from
//           a handheld: without the lines' discounts);
//  odeme    a closed check's payment kinds add up to its total;
//  hesap    a closed check paid on account has its postings (customer, folio or staff rows) for that amount;
//  folyo    a check charged to folios has folio rows adding up to its total;
//  kayit    every posting names a closed check that exists;
//  satir    every line belongs to a check that exists;
//  numara   no check number is both open and archived, the check counter is ahead of every number used, no
//           two of today's receipts share a number (the printed check number is free text: a waiter may
//           type one, or a table's name);
//  masa     at most one open check a table;
//  siparis  no line is marked sent while its ticket is still waiting to be confirmed;
//  stok     with a starting stock given: each product's stock is its start less what the lines hold.
class Invariants {
public:
    struct Finding {
        QString rule;
        QString key;  // the check, the product, the table …
        QString text; // what is wrong, in Turkish
    };
    // `stockAtStart`: product code → stock when the lines were none (empty: the stock rule is not checked).
    static QList<Finding> check(const QMap<QString, double>& stockAtStart = {});
};

} // namespace settlement
