#pragma once

#include "QueryResult.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace fw {

class TMorvaneDB;

// The query helpers of FSDM. Each works on one named shared dataset (q, qL,
// qRapor, …) which afterwards holds the last result. Statements are told
// apart as the program always did: a query has "SELECT" in upper case at
// character 1, 2 or 3; anything else runs as a command. Errors are reported
// (message box and error log, see ErrorLog) and the result says whether the
// statement ran; RunSQL2 to RunSQL5 pass a failed command on as DatabaseError.
class Queries {
public:
    explicit Queries(TMorvaneDB& db) : m_db(db) {}

    static bool isQueryText(const QString& sql);

    QueryResult RunSQL(const QString& sql, const QVariantList& values = {});
    QueryResult RunSQLL(const QString& sql, const QVariantList& values = {});
    QueryResult RunSQLQuiet(const QString& sql, const QVariantList& values = {});
    QueryResult RunSQL2(const QString& sql, const QVariantList& values = {}) {
        return runPassing(m_q2, sql, values, true);
    }
    QueryResult RunSQL3(const QString& sql, const QVariantList& values = {}) {
        return runPassing(m_q3, sql, values, true);
    }
    QueryResult RunSQL4(const QString& sql, const QVariantList& values = {}) {
        return runPassing(m_q4, sql, values, true);
    }
    QueryResult RunSQL5(const QString& sql, const QVariantList& values = {}) {
        return runPassing(m_q5, sql, values, false);
    }

    // hasRows() is the classic result: true when at least one row came back.
    QueryResult OpenQuery(const QString& sql, const QVariantList& values = {}) {
        return openOn(m_qRapor, sql, values, false);
    }
    QueryResult OpenQuery2(const QString& sql, const QVariantList& values = {}) {
        return openOn(m_qRapor2, sql, values, false);
    }
    QueryResult OpenDateQuery(const QString& sql, const QVariantList& values = {}) {
        return openOn(m_qRaporTarih, sql, values, false);
    }
    QueryResult OpenQueryQuiet(const QString& sql, const QVariantList& values = {}) {
        return openOn(m_qRapor, sql, values, true);
    }
    QueryResult OpenNewQuery(const QString& sql, const QVariantList& values = {}, TMorvaneDB* db = nullptr);

    QString SqlLookup(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);
    double SqlLookupFloat(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);
    // SUM(debit) - SUM(credit) over the table and condition; an empty column counts as 0.
    double SumDifference(const QString& table, const QString& debitColumn, const QString& creditColumn,
                         const QString& whereText, const QVariantList& values = {});

    static double DatasetTotal(TDDSet& data, const QString& column, const QString& minusColumn = {});
    static QString DebitCreditText(TDDSet& data, const QString& debitColumn, const QString& creditColumn);

    // The shared datasets, holding the last result of their helper.
    TDDSet* q() const { return m_q.get(); }
    TDDSet* qL() const { return m_qL.get(); }
    TDDSet* qRapor() const { return m_qRapor.get(); }

private:
    using Slot = std::shared_ptr<TDDSet>;
    std::shared_ptr<TDDSet> fresh(Slot& slot);
    // ("Raporlar", "Zaman Asimi Suresi"): how long a timed helper's statement may take.
    int timeoutSeconds();
    bool openQuery(TDDSet& data, const QString& sql, const QVariantList& values, QString* error);
    QueryResult runReporting(Slot& slot, const QString& sql, const QVariantList& values, bool timeout);
    QueryResult runPassing(Slot& slot, const QString& sql, const QVariantList& values, bool timeout);
    QueryResult openOn(Slot& slot, const QString& sql, const QVariantList& values, bool quiet);
    void command(const QString& sql, const QVariantList& values);

    TMorvaneDB& m_db;
    Slot m_q, m_qL, m_qRapor, m_qRapor2, m_qRaporTarih, m_q2, m_q3, m_q4, m_q5;
};

QueryResult RunSQL(const QString& sql, const QVariantList& values = {});
QueryResult RunSQLL(const QString& sql, const QVariantList& values = {});
QueryResult RunSQLQuiet(const QString& sql, const QVariantList& values = {});
QueryResult RunSQL2(const QString& sql, const QVariantList& values = {});
QueryResult RunSQL3(const QString& sql, const QVariantList& values = {});
QueryResult RunSQL4(const QString& sql, const QVariantList& values = {});
QueryResult RunSQL5(const QString& sql, const QVariantList& values = {});
QueryResult OpenQuery(const QString& sql, const QVariantList& values = {});
QueryResult OpenQuery2(const QString& sql, const QVariantList& values = {});
QueryResult OpenDateQuery(const QString& sql, const QVariantList& values = {});
QueryResult OpenQueryQuiet(const QString& sql, const QVariantList& values = {});
QueryResult OpenNewQuery(const QString& sql, const QVariantList& values = {});
QString SqlLookup(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);
double SqlLookupFloat(const QString& sql, const QVariantList& values = {}, bool* ok = nullptr);

} // namespace fw
