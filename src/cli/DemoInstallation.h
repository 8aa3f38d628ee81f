#pragma once

namespace fw {
class TMorvaneDB;
}

namespace cli {

// Fills a database with a small demo installation of a hotel restaurant:
// departments with their tables, waiters, product and revenue groups and some
// forty products. Rows that already exist (by key) are left as they are, so
// running it again adds nothing.
class DemoInstallation {
public:
    static void write(fw::TMorvaneDB& db); // throws DatabaseError; all or nothing
    // The demo manager's password for deleting, lowering, giving away and repricing lines (README).
    static constexpr const char* ManagerPassword = "4321";
};

} // namespace cli
