#pragma once

namespace fw {

// Declares the framework's tables and views in the schema catalogue.
void registerFrameworkTables();

} // namespace fw
