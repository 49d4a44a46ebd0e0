// The file that keeps the history of real cleanups.
#pragma once

#include "Models/OperationResult.h"
#include "Platform/FileStatus.h"

#include <QByteArray>

#include <vector>

namespace nelm::HistoryStore {

inline constexpr std::size_t maximumRecords = 500;

Path defaultURL();
// A missing, oversized or malformed file reads as an empty history.
std::vector<OperationResult> read(const Path& url);
void write(const std::vector<OperationResult>& records, const Path& url);
// Sets the file aside if it holds a record that isn't among `known`, and so would be lost by the next write.
void protectUnknown(const std::vector<OperationResult>& known, const Path& url);

// Writes the file again for each record that a batch adds, so that every record is on the disk as soon as it
// is made: the batch's records first, in the order added, then the earlier ones. Each record is encoded once,
// and the file is read again only when something else has changed it since the last write.
class BatchWriter {
public:
    BatchWriter(std::vector<OperationResult> earlier, Path url);
    // Throws as `write` does. The record is written with the next one even so.
    void add(OperationResult record);

private:
    Path url_;
    std::vector<OperationResult> known_;
    std::vector<QByteArray> batch_;
    std::vector<QByteArray> earlier_;
    std::optional<FileStatus> written_;
};

} // namespace nelm::HistoryStore
