#pragma once

#include "Parameters.h"
#include "Queries.h"
#include "TMorvaneDB.h"

#include <QStringList>

namespace fw {

// The framework data module: owns the connection DB, the parameters with
// their cache and the shared query datasets. There is one per process (FSDM),
// created first, before the POS data module and the main screen; a test
// creates and destroys its own.
class TFSDM {
public:
    // `databaseArguments`: the command line's database choice (empty: Database.Ini).
    explicit TFSDM(const QStringList& databaseArguments = {});
    ~TFSDM(); // disconnects DB
    TFSDM(const TFSDM&) = delete;
    TFSDM& operator=(const TFSDM&) = delete;

    TMorvaneDB DB;

    Parameters& params() { return m_params; }
    Queries& queries() { return m_queries; }

    // The start-up sequence of the data module; stops after the database
    // selection when no database was found.
    void DataModuleCreate();
    // Runs the database selection again (as before every connect).
    bool selectDatabase();
    const QStringList& databaseArguments() const { return m_arguments; }
    void setDatabaseArguments(const QStringList& arguments) { m_arguments = arguments; }

    // The login line of the status bar.
    QString loginLine() const;
    void ShowLoginStatus();

private:
    void readSwitches();
    void prepareCurrency();

    QStringList m_arguments;
    Parameters m_params;
    Queries m_queries;
};

// The process-wide framework data module; nullptr before it is created.
inline TFSDM* FSDM = nullptr;

} // namespace fw
