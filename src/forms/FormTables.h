#pragma once

#include <QString>

namespace forms {

// Declares FORMLAR (forms opened by name, and the settings of the grid variant) and FORMDETAY (their
// record-page fields) in the schema catalogue.
void registerFormTables();

// "Form Listesi": every designed field row of a form deleted (one statement; 0 rows is no error).
int deleteDesignedFields(const QString& formName);

} // namespace forms
