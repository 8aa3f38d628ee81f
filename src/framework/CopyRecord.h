#pragma once

namespace fw {

class TDDSet;

// Appends a record to `destination` holding the source's non-empty values of
// the fields both have (auto numbers left to the destination); the caller
// posts it. On an error the person decides: cancel the whole job (the error is
// passed on) or skip this record. Returns false when the record was skipped.
bool CopyRecord(TDDSet& source, TDDSet& destination);

} // namespace fw
