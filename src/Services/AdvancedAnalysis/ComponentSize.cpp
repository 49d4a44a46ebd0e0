/*
 * Takes a file's size from the status it was given, and has RealAnalyzer count a folder up to the
 * limit.
 */
#include "Services/AdvancedAnalysis/ComponentSize.h"

#include "Models/MaintenanceError.h"
#include "Services/RealMaintenance/RealAnalyzer.h"

namespace nelm::ComponentSize {

std::optional<Bytes> measure(const Path& url, const FileStatus& status, std::int64_t maximumEntries,
                             const std::stop_token& stop) {
    if (status.isRegularFile())
        return status.size;
    if (!status.isDirectory())
        return std::nullopt;
    try {
        const auto size = RealAnalyzer::packageSize(url, maximumEntries, stop);
        // An incomplete sum is dropped, because it would pass for the folder's whole size.
        return size.complete ? std::optional(size.bytes) : std::nullopt;
    } catch (const MaintenanceError&) {
        return std::nullopt;
    }
}

} // namespace nelm::ComponentSize
