#pragma once

#include <QString>

namespace fw {

// Conditions the standard forms put into a dataset's filters.
class FilterBuilders {
public:
    // Rows of the given branches (comma-separated SUBELER codes); " 1=1 " for none.
    static QString BranchListFilter(const QString& codes);
    // Rows whose comma-list column names one of the codes, or is empty.
    static QString CommaListFilter(const QString& codes, const QString& column);
};

} // namespace fw
