#pragma once

namespace fw {

// Declares the framework's tables and views in the schema catalogue.
void registerFrameworkTables();

class TMorvaneDB;
// Rows a new database starts with: the business date (today).
void writeFrameworkDefaults(TMorvaneDB& db);

} // namespace fw
