/*
 * Runs SQL text on the database and returns the outcome with its dataset, through helpers that
 * differ in time limit, wait cursor and the way a failure is told. The RunSQL helpers open text
 * with SELECT at its start as a dataset and execute other text as a command; the Open helpers and
 * the lookups open whatever they are given. Slots such as m_q keep the latest dataset, and fresh()
 * replaces it before each run. Errors while opening become plain text in openQuery(), and each
 * caller decides whether to report, show or drop it.
 */
#include "Queries.h"

#include "AppContext.h"
#include "ErrorLog.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

#include <QLocale>

namespace fw {

bool Queries::isQueryText(const QString& sql) {
    // Up to two characters may stand before the word. "INSERT INTO T SELECT ..." has it further in
    // and so runs as a command, as does a text beginning with WITH.
    const int at = sql.indexOf("SELECT"); // case matters: a lower-case "select" runs as a command
    return at >= 0 && at <= 2;
}

std::shared_ptr<TDDSet> Queries::fresh(Slot& slot) {
    // A new dataset for every call: whoever still holds the previous result keeps it.
    slot = std::make_shared<TDDSet>(&m_db);
    return slot;
}

int Queries::timeoutSeconds() {
    bool ok = false;
    const int seconds = ReadParam("Raporlar", "Zaman Asimi Suresi", "300").toInt(&ok);
    // Text such as "abc" and negative numbers fall back to 300. Zero is accepted and means no
    // limit, as runPassing() uses it.
    return ok && seconds >= 0 ? seconds : 300;
}

bool Queries::openQuery(TDDSet& data, const QString& sql, const QVariantList& values, QString* error) {
    // Only DatabaseError is turned into text; other exceptions pass through to the caller.
    try {
        data.CommandText = sql;
        data.Params = values;
        data.open();
        return true;
    } catch (const DatabaseError& e) {
        *error = e.message;
        return false;
    }
}

void Queries::command(const QString& sql, const QVariantList& values) {
    // Traced before it runs, so a statement that fails is in the trace as well.
    if (App().SqlTraceOn)
        ErrorLog::WriteStatementTrace(sql);
    m_db.exec(sql, values);
}

QueryResult Queries::runReporting(Slot& slot, const QString& sql, const QVariantList& values, bool timeout) {
    auto data = fresh(slot);
    // The optional lets the limit be set only on request and still last until the function
    // returns, which covers both the command and the open. The setting itself is read before the
    // limit starts.
    std::optional<StatementTimeout> limit;
    if (timeout)
        limit.emplace(m_db, timeoutSeconds());
    if (!isQueryText(sql)) {
        try {
            command(sql, values);
            // After a command the dataset is returned unopened; only the flag carries news.
            return {true, data};
        } catch (const DatabaseError& e) {
            ReportError(e.message + " " + sql);
            return {false, data};
        }
    }
    QString error;
    if (openQuery(*data, sql, values, &error))
        return {true, data};
    // A connection failure needs no closing here: the connection opens again on next use.
    if (!error.contains("Bağlantı "))
        ReportError(Translate("Query Calismadi") + " : " + error);
    // Reached for both kinds of failure: a lost connection gives this report alone, another error
    // gives it after the one with the "Query Calismadi" prefix.
    ReportError(error);
    return {false, data};
}

QueryResult Queries::RunSQL(const QString& sql, const QVariantList& values) {
    WaitCursor wait;
    return runReporting(m_q, sql, values, true);
}

QueryResult Queries::RunSQLL(const QString& sql, const QVariantList& values) {
    // Uses m_qL, the slot of the lookups, so the dataset kept in m_q by RunSQL() is not replaced.
    // No wait cursor and no time limit are set.
    return runReporting(m_qL, sql, values, false);
}

QueryResult Queries::RunSQLQuiet(const QString& sql, const QVariantList& values) {
    auto data = fresh(m_q);
    if (!isQueryText(sql)) {
        try {
            command(sql, values);
            return {true, data};
        } catch (const DatabaseError& e) {
            SetStatusText(e.message, 0);
            return {false, data};
        }
    }
    QString error;
    // The error text of a failed SELECT is dropped, so the caller learns of it only from the flag,
    // while a failed command also leaves a status text.
    return {openQuery(*data, sql, values, &error), data};
}

// The two kinds of statement fail differently here: a command lets DatabaseError through to the
// caller, whereas a SELECT shows a message and returns false. A caller that may pass either has to
// handle both.
QueryResult Queries::runPassing(Slot& slot, const QString& sql, const QVariantList& values, bool timeout) {
    WaitCursor wait;
    auto data = fresh(slot);
    // The timed helpers wait as long as the setting says, RunSQL5 without a limit.
    StatementTimeout limit(m_db, timeout ? timeoutSeconds() : 0);
    if (!isQueryText(sql)) {
        command(sql, values); // a failure is the caller's to handle
        return {true, data};
    }
    QString error;
    if (openQuery(*data, sql, values, &error))
        return {true, data};
    ShowInfo(Translate("Query Calismadi") + " : " + error);
    return {false, data};
}

QueryResult Queries::openOn(Slot& slot, const QString& sql, const QVariantList& values, bool quiet) {
    WaitCursor wait;
    auto data = fresh(slot);
    QString error;
    // There is no isQueryText() test, so a lower-case "select" or a text beginning with WITH is
    // opened as a dataset too.
    if (openQuery(*data, sql, values, &error))
        return {true, data};
    if (quiet)
        SetStatusText(error, 0);
    else
        ReportError(error.contains("Bağlantı ") ? error : Translate("Query Calismadi") + " : " + error);
    return {false, data};
}

QueryResult Queries::OpenNewQuery(const QString& sql, const QVariantList& values, TMorvaneDB* db) {
    WaitCursor wait;
    // The dataset goes into no slot, so it lives just as long as someone holds the result, and
    // later queries do not replace it.
    auto data = std::make_shared<TDDSet>(db ? db : &m_db);
    QString error;
    if (openQuery(*data, sql, values, &error))
        return {true, data};
    ReportError(error.contains("Bağlantı ") ? error : Translate("Query Calismadi") + " : " + error);
    return {false, data};
}

// Returns the first column of the first row as text. A failure and an empty result both give empty
// text, and `ok` tells them apart: it is true when the query ran without finding a row.
QString Queries::SqlLookup(const QString& sql, const QVariantList& values, bool* ok) {
    auto data = fresh(m_qL);
    QString error;
    const bool ran = openQuery(*data, sql, values, &error);
    if (ok)
        *ok = ran;
    if (!ran) {
        ReportError("SQLLookup: " + sql + " " + error);
        return {};
    }
    if (data->isEmpty() || data->fields().isEmpty())
        return {};
    return data->asString(data->fields().first().name);
}

double Queries::SqlLookupFloat(const QString& sql, const QVariantList& values, bool* ok) {
    auto data = fresh(m_qL);
    QString error;
    const bool ran = openQuery(*data, sql, values, &error);
    if (ok)
        *ok = ran;
    if (!ran) {
        ShowInfo(error);
        return 0;
    }
    if (data->isEmpty() || data->fields().isEmpty())
        return 0;
    return data->value(data->fields().first().name).toDouble();
}

// Table, columns and `whereText` are put into the statement as they are, since "?" cannot stand
// for a name; `whereText` brings its own WHERE. The same `values` go to both sums, so their number
// must fit the "?" in it.
double Queries::SumDifference(const QString& table, const QString& debitColumn, const QString& creditColumn,
                              const QString& whereText, const QVariantList& values) {
    auto sum = [&](const QString& column) -> double {
        // An empty column counts as 0 without a query, so a caller can leave out one side and get
        // a plain sum.
        if (column.isEmpty())
            return 0;
        const QueryResult r =
            RunSQL5("SELECT SUM(" + column + ") AS TUTAR FROM " + table + " " + whereText, values);
        return r.hasRows() ? r->value("TUTAR").toDouble() : 0;
    };
    return sum(debitColumn) - sum(creditColumn);
}

double Queries::DatasetTotal(TDDSet& data, const QString& column, const QString& minusColumn) {
    const bool wasOpen = data.active();
    if (!wasOpen)
        data.open();
    // The row is remembered because the walk moves the caller's own dataset; it is selected again
    // below, after AfterScroll is back, so the handler can see the final row.
    const int position = data.recNo();
    auto scroll = std::move(data.AfterScroll); // no detail refresh while walking
    double total = 0;
    // Rows of 100 and 50 with a `minusColumn` of 30 and 0 give 70 + 50 = 120.
    for (int r = 0; r < data.recordCount(); ++r) {
        data.moveTo(r);
        total += data.value(column).toDouble();
        if (!minusColumn.isEmpty())
            total -= data.value(minusColumn).toDouble();
    }
    data.AfterScroll = std::move(scroll);
    if (position >= 0)
        data.moveTo(position);
    if (!wasOpen)
        data.close();
    return total;
}

QString Queries::DebitCreditText(TDDSet& data, const QString& debitColumn, const QString& creditColumn) {
    // Each total walks the whole dataset, and one that was closed is opened and closed again for
    // each of them.
    const double debit = DatasetTotal(data, debitColumn);
    const double credit = DatasetTotal(data, creditColumn);
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // With 1234.5 and 200 the text is "Borç :1.234,50  Alacak :200,00  Bakiye :1.034,50".
    return "Borç :" + tr.toString(debit, 'f', 2) + "  Alacak :" + tr.toString(credit, 'f', 2) +
           "  Bakiye :" + tr.toString(debit - credit, 'f', 2);
}

// Defines a free function for each helper that calls the method of the same name on FSDM, or
// returns a default QueryResult while there is none. Only two arguments are passed on, so the free
// OpenNewQuery() cannot name another database.
#define DUVO_FORWARD(name)                                                                                   \
    QueryResult name(const QString& sql, const QVariantList& values) {                                       \
        return FSDM ? FSDM->queries().name(sql, values) : QueryResult();                                     \
    }
DUVO_FORWARD(RunSQL)
DUVO_FORWARD(RunSQLL)
DUVO_FORWARD(RunSQLQuiet)
DUVO_FORWARD(RunSQL2)
DUVO_FORWARD(RunSQL3)
DUVO_FORWARD(RunSQL4)
DUVO_FORWARD(RunSQL5)
DUVO_FORWARD(OpenQuery)
DUVO_FORWARD(OpenQuery2)
DUVO_FORWARD(OpenDateQuery)
DUVO_FORWARD(OpenQueryQuiet)
DUVO_FORWARD(OpenNewQuery)
#undef DUVO_FORWARD

QString SqlLookup(const QString& sql, const QVariantList& values, bool* ok) {
    // Without FSDM the lookup counts as failed: `ok` becomes false, so the empty text is not taken
    // for a query that found nothing.
    if (!FSDM) {
        if (ok)
            *ok = false;
        return {};
    }
    return FSDM->queries().SqlLookup(sql, values, ok);
}

double SqlLookupFloat(const QString& sql, const QVariantList& values, bool* ok) {
    if (!FSDM) {
        if (ok)
            *ok = false;
        return 0;
    }
    return FSDM->queries().SqlLookupFloat(sql, values, ok);
}

} // namespace fw
