// Short ways to scan, plan and read a refusal.
#pragma once

#include "Models/MaintenanceError.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "Services/RealMaintenance/RealTrash.h"
#include "support/TemporaryFolder.h"

#include <ostream>

namespace nelm {

using Refusal = std::optional<MaintenanceError>;

inline void PrintTo(const MaintenanceError& error, std::ostream* output) {
    *output << error.what();
}

// Any other exception passes through to the test; an empty result means that the work ended
// without a refusal.
template <typename Work>
Refusal refusalOf(Work work) {
    try {
        work();
    } catch (const MaintenanceError& error) {
        return error;
    }
    return std::nullopt;
}

inline AnalysisSnapshot scanOf(const Path& root, AnalysisKind kind = AnalysisKind::folder) {
    return RealAnalyzer::scan(root, kind, std::nullopt, RealAnalyzer::maximumEntries, {});
}

// The ids belong to this snapshot, which is why trashAll() plans and executes with the same one.
inline TrashPlan planOfAll(const AnalysisSnapshot& snapshot) {
    std::set<QUuid> all;
    for (const RealItem& item : snapshot.items)
        all.insert(item.id);
    return RealTrash::plan(snapshot, all, {});
}

inline std::set<QString> nothingRunning() {
    return {};
}

// Moves files for real by default; another `move` takes the place of the system's trash.
inline std::vector<OperationResult> trashAll(const AnalysisSnapshot& snapshot,
                                             const RealTrash::Move& move = RealTrash::systemTrash) {
    return RealTrash::execute(planOfAll(snapshot), snapshot, {}, nothingRunning, move);
}

// The identifier goes in unescaped, so it must not hold characters that XML reserves.
inline std::string infoListOf(const std::string& identifier) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           "<key>CFBundleIdentifier</key><string>" +
           identifier + "</string></dict></plist>";
}

// Makes Applications/`name` with the given Info.plist, and returns the bundle.
inline Path installBundle(const TemporaryFolder& folder, const Path& name, const std::string& info) {
    // file() gives the path of Info.plist; the first step up is Contents, the second the bundle.
    return folder.file("Applications" / name / "Contents/Info.plist", info).parent_path().parent_path();
}

inline void setAge(const Path& file, std::chrono::days age) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

// None for a folder that doesn't exist.
inline std::size_t entryCount(const Path& folder) {
    // With an error code, a folder that can't be opened gives the end iterator, so the distance is
    // 0. A subfolder counts as one entry, whatever it holds.
    std::error_code missing;
    return std::distance(std::filesystem::directory_iterator(folder, missing), {});
}

} // namespace nelm
