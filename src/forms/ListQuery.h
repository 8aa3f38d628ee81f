#pragma once

#include "FieldKind.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace fw {
class Dialect;
}

namespace forms {

// The statement of a standard form's list: its dataset, the filter row, the tab, the date and extra
// filters and the sort column, turned into SQL with bound values. Only the dataset's own field names
// reach the text (quoted by the dialect); what was typed is always a value.
class ListQuery {
public:
    // A lookup column shows `resultField` of `table` found by `lookupKey` = the list's `keyField`.
    struct Lookup {
        QString keyField, table, lookupKey, resultField;
        fw::FieldKind resultKind = fw::FieldKind::String;
    };
    struct Column {
        QString field;
        fw::FieldKind kind = fw::FieldKind::String;
        bool calculated = false; // neither filtered nor sorted
        Lookup lookup;           // set when lookup.table is not empty
    };
    struct Settings {
        QString table;
        QString columns; // empty: *
        bool distinct = false;
        QString filter; // the dataset's own condition, with "?"
        QVariantList filterValues;
        QString order;      // the dataset's own order
        int rowLimit = 0;   // "Açılırken Max Kayıt"; 0: none
        QList<Column> grid; // the list's columns, in order
        QStringList fields; // every field of the dataset (MADI2 and the tab field need not be shown)
        QMap<QString, QString> typed; // field -> text typed in its filter edit
        QString dateField = "TARIH";
        bool dateHasTime = false;
        bool bothNames = true;     // ("Onburo", "Listede Isim Ararken 1. ve 2. Kisi de Birlikte Ara")
        QString tabField, tabText; // the tab chosen ("&0 HEPSI" or empty: none)
        QString extraFilter;       // "Ek Filitre": a condition typed after its password
        QString sortField;         // the marked column; empty: the dataset's order
        QDate today;               // for a time typed alone
    };
    struct Statement {
        QString sql;
        QVariantList values;
        int limit = 0; // the row limit applied; 0: none
    };

    // The rows a list shows without a filter when its form sets no limit: the program's standard count
    // (("DataSet", "Listelerde Std Kayit Sayisi"), 1000 until read), at least 1.
    static int standardRowLimit();
    static Statement build(const Settings& settings, const fw::Dialect& dialect);
    // "Toplam : N Kayıt", or the first-rows notice when the count reached the limit.
    static QString countLabel(int count, int limit, bool english = false);
    // The value of a tab's caption ("&3 İSTANBUL" is İSTANBUL); empty for "HEPSI" and "ALL".
    static QString tabValue(const QString& caption);
};

} // namespace forms
