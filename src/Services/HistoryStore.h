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
// Sets the file aside if it holds a record that isn't among `known`, and so would be lost by the next write.
void protectUnknown(const std::vector<OperationResult>& known, const Path& url);

} // namespace nelm::HistoryStore
