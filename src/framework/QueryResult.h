#pragma once

#include "TDDSet.h"

#include <memory>

namespace fw {

// What a query helper hands back: whether the statement ran, and the rows it
// read. The rows stay with this handle even when a later call re-runs the
// same shared dataset, so a nested helper call cannot take them away.
class QueryResult {
public:
    QueryResult() = default;
    QueryResult(bool ok, std::shared_ptr<TDDSet> data) : m_ok(ok), m_data(std::move(data)) {}

    bool ok() const { return m_ok; }
    bool hasRows() const { return m_ok && m_data && m_data->active() && !m_data->isEmpty(); }
    TDDSet& data() const { return *m_data; }
    TDDSet* operator->() const { return m_data.get(); }
    std::shared_ptr<TDDSet> shared() const { return m_data; }

private:
    bool m_ok = false;
    std::shared_ptr<TDDSet> m_data;
};

} // namespace fw
