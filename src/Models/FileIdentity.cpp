/*
 * Reads what the disk records about a path and compares two such readings. The header's defaulted
 * equality takes in every field, times and size too, while rootMatches is the looser test.
 */
#include "Models/FileIdentity.h"

#include "Models/MaintenanceError.h"
#include "Platform/Files.h"

namespace nelm {

FileIdentity FileIdentity::read(const Path& url) {
    const auto status = Files::status(url);
    if (!status)
        throw MaintenanceError(MaintenanceError::unavailable);
    return {*status};
}

// Links, size and times are left out: adding a file to a folder changes its times, yet device and
// inode still name the same folder. A new mode, owner or flags does count as a difference.
bool FileIdentity::rootMatches(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && mode == other.mode && owner == other.owner &&
           flags == other.flags;
}

std::string FileIdentity::text() const {
    using std::to_string;
    return "FileIdentity(device: " + to_string(device) + ", inode: " + to_string(inode) +
           ", mode: " + to_string(mode) + ", owner: " + to_string(owner) + ", links: " + to_string(links) +
           ", flags: " + to_string(flags) + ", size: " + to_string(size) +
           ", modifiedSeconds: " + to_string(modifiedSeconds) +
           ", modifiedNanos: " + to_string(modifiedNanos) + ", changedSeconds: " + to_string(changedSeconds) +
           ", changedNanos: " + to_string(changedNanos) + ")";
}

} // namespace nelm
