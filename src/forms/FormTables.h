#pragma once

namespace forms {

// Declares FORMLAR (forms opened by name, and the settings of the grid variant) and FORMDETAY (their
// record-page fields) in the schema catalogue.
void registerFormTables();

} // namespace forms
