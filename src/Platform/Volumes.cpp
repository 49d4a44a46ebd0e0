#include "Platform/Volumes.h"

#include "Platform/Files.h"

#include <fstream>
#include <limits>
#include <set>

#include <sys/statvfs.h>

namespace nelm::Volumes {
namespace {

std::uint64_t mountID(const Path& url) {
    const auto status = Files::status(url);
    if (!status)
        throwSystemError("statx");
    return status->mount;
}

// Empty for a mount that the table leaves out, as it does the root of a chroot.
std::string fileSystemType(std::uint64_t mount) {
    constexpr std::string_view separator = " - ";
    const std::string prefix = std::to_string(mount) + ' ';
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        const std::size_t found = line.find(separator);
        if (line.starts_with(prefix) && found != std::string::npos) {
            const std::size_t start = found + separator.size();
            return line.substr(start, line.find(' ', start) - start);
        }
    }
    return {};
}

bool isLocal(const std::string& type, const struct statvfs& figures) {
    static const std::set<std::string> foreignTypes{
        "9p",        "afs",    "ceph", "cifs", "coda",  "devtmpfs", "efivarfs", "fuse",    "gfs2",
        "hugetlbfs", "lustre", "nfs",  "nfs4", "ocfs2", "smb3",     "vboxsf",   "virtiofs"};
    // Most pseudo file systems have no blocks. FUSE without a block device may be anywhere (sshfs, rclone).
    return figures.f_blocks > 0 && !foreignTypes.contains(type) &&
           (!type.starts_with("fuse.") || type == "fuse.fuse-overlayfs");
}

std::int64_t bytesIn(std::uint64_t blocks, std::uint64_t blockSize) {
    std::int64_t bytes = 0;
    return __builtin_mul_overflow(blocks, blockSize, &bytes) ? std::numeric_limits<std::int64_t>::max()
                                                             : bytes;
}

} // namespace

Volume holding(const Path& url) {
    struct statvfs figures {};
    if (::statvfs(url.c_str(), &figures) != 0)
        throwSystemError("statvfs");
    const std::uint64_t mount = mountID(url);
    Path root = url;
    while (root.has_relative_path() && mountID(root.parent_path()) == mount)
        root = root.parent_path();
    return {root, isLocal(fileSystemType(mount), figures), (figures.f_flag & ST_RDONLY) != 0};
}

std::optional<Capacity> capacity(const Path& url) {
    struct statvfs figures {};
    if (::statvfs(url.c_str(), &figures) != 0)
        return std::nullopt;
    return Capacity{bytesIn(figures.f_blocks, figures.f_frsize), bytesIn(figures.f_bavail, figures.f_frsize)};
}

} // namespace nelm::Volumes
