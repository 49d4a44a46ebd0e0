// The file that keeps the history of real cleanups.
#pragma once

#include "Models/OperationResult.h"

#include <vector>

namespace nelm::HistoryStore {

inline constexpr std::size_t maximumRecords = 500;

Path defaultURL();
// A missing, oversized or malformed file reads as an empty history.
std::vector<OperationResult> read(const Path& url);
void write(const std::vector<OperationResult>& records, const Path& url);

} // namespace nelm::HistoryStore
