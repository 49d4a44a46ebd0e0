#include "Services/DiskAnalysis.h"

#include "Models/MaintenanceError.h"
#include "Platform/Files.h"
#include "Platform/Volumes.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <algorithm>

namespace nelm::DiskAnalysis {
namespace {

bool isFolder(const Path& url) {
    const auto status = Files::status(url);
    return status && status->isDirectory();
}

bool isRootOfLocalVolume(const Path& url) {
    const auto volume = Volumes::holding(url);
    return isFolder(url) && volume.isLocal && volume.root == url;
}

// The volumes kept in Volumes, media and mnt are authorised and analysed on their own. One mounted at the
// top is read with the disk, and on its own volume as every scan keeps to its root's, unless its server may
// stop answering: that is known from the mount table alone, since whatever touches it would wait with it. One
// whose signs can't be read stays a target, and its scan says why it can't be read.
bool isTarget(const Path& entry, const std::set<Path>& mayStall) {
    const Path name = entry.filename();
    return name != "Volumes" && name != "media" && name != "mnt" && !mayStall.contains(entry) &&
           !MaintenancePolicy::pathIsProtected(entry, AnalysisKind::diskOverview) && isFolder(entry) &&
           MaintenancePolicy::isSyncOrBackup(Files::openFolder(entry)) != true;
}

} // namespace

const Path& startupDisk() {
    static const Path root = "/";
    return root;
}

void validateVolume(const Path& url) {
    if (!Files::isStandard(url) || !Files::isFreeOfLinks(url) || !isRootOfLocalVolume(url))
        throw MaintenanceError(MaintenanceError::protected_);
}

std::vector<DiskAnalysisTarget> startupTargets(const Path& url) {
    std::vector<Path> entries = Files::visibleEntries(url);
    // Where the homes are kept there, /home is only a link, and so no target.
    entries.push_back(url / "var/home");
    std::ranges::sort(entries, {}, &Path::native);

    const std::set<Path> mayStall = Volumes::mountPointsThatMayStall();
    std::vector<DiskAnalysisTarget> found;
    for (const Path& entry : entries)
        if (isTarget(entry, mayStall))
            found.push_back({entry, entry.filename() == "Applications" ? AnalysisKind::applications
                                                                       : AnalysisKind::diskOverview});
    return found;
}

std::vector<DiskAnalysisTarget> targets(const Path& url) {
    validateVolume(url);
    if (url == startupDisk())
        return startupTargets(url);
    return {{url, AnalysisKind::diskOverview}};
}

} // namespace nelm::DiskAnalysis
