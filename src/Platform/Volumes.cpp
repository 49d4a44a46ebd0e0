#include "Platform/Volumes.h"

#include "Platform/Files.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <sys/statvfs.h>

namespace nelm::Volumes {
namespace {

std::uint64_t mountID(const Path& url) {
    const auto status = Files::status(url);
    if (!status)
        throwSystemError("statx");
    return status->mount;
}

// The table writes a space, a tab, a line break and a backslash as a backslash and three octal digits.
Path unescaped(std::string_view text) {
    const auto isOctal = [](char digit) { return digit >= '0' && digit <= '7'; };
    std::string path;
    for (std::size_t place = 0; place < text.size(); ++place) {
        const std::string_view digits = text.substr(place + 1, 3);
        if (text[place] == '\\' && digits.size() == 3 && std::ranges::all_of(digits, isOctal)) {
            path += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
            place += digits.size();
        } else {
            path += text[place];
        }
    }
    return path;
}

struct Mount {
    std::uint64_t id = 0;
    Path point;
    std::string type; // empty when the line doesn't give it
};

// Each line of the table, without reaching any of the volumes it names.
std::vector<Mount> mountTable() {
    // The optional fields come before the separator, and the type right after it.
    constexpr std::string_view separator = " - ";
    std::vector<Mount> mounts;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        Mount mount;
        std::string parent, device, source, point;
        if (!(fields >> mount.id >> parent >> device >> source >> point))
            continue;
        mount.point = unescaped(point);
        if (const std::size_t found = line.find(separator); found != std::string::npos) {
            const std::size_t start = found + separator.size();
            mount.type = line.substr(start, line.find(' ', start) - start);
        }
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

// Empty for a mount that the table leaves out, as it does the root of a chroot.
std::string fileSystemType(std::uint64_t id) {
    const std::vector<Mount> mounts = mountTable();
    const auto found = std::ranges::find(mounts, id, &Mount::id);
    return found == mounts.end() ? std::string() : found->type;
}

// Served over a network, by a cluster or from a virtual machine's host.
bool isRemote(std::string_view type) {
    static const std::set<std::string_view> remoteTypes{
        "9p",   "afs",   "ceph",   "cifs", "coda",  "davfs",  "gfs2",     "lustre", "nfs",
        "nfs4", "ocfs2", "prl_fs", "smb3", "smbfs", "vboxsf", "virtiofs", "vmhgfs"};
    return remoteTypes.contains(type);
}

// The table gives a FUSE type with the subtype that its server may add after a dot: fuse, fuse.sshfs, and for
// a volume of a block device fuseblk or fuseblk.ntfs-3g.
bool isFuseOfBlockDevice(std::string_view type) {
    return type == "fuseblk" || type.starts_with("fuseblk.");
}

bool isFuse(std::string_view type) {
    return type == "fuse" || type.starts_with("fuse.") || isFuseOfBlockDevice(type);
}

bool isLocal(std::string_view type, const struct statvfs& figures) {
    static const std::set<std::string_view> pseudoTypes{"devtmpfs", "efivarfs", "hugetlbfs"};
    // Most pseudo file systems have no blocks. FUSE without a block device may be anywhere (sshfs, rclone).
    return figures.f_blocks > 0 && !isRemote(type) && !pseudoTypes.contains(type) &&
           (!isFuse(type) || isFuseOfBlockDevice(type) || type == "fuse.fuse-overlayfs");
}

// Whatever touches such a volume waits for its server, which may have stopped answering. An automounter's
// mount point mounts what may be any of these the moment it is touched.
bool mayStall(std::string_view type) {
    return isRemote(type) || isFuse(type) || type == "autofs";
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

std::set<Path> mountPointsThatMayStall() {
    std::set<Path> found;
    // A type that can't be read counts as one that may stall.
    for (const Mount& mount : mountTable())
        if (mount.type.empty() || mayStall(mount.type))
            found.insert(mount.point);
    return found;
}

std::optional<Capacity> capacity(const Path& url) {
    struct statvfs figures {};
    if (::statvfs(url.c_str(), &figures) != 0)
        return std::nullopt;
    return Capacity{bytesIn(figures.f_blocks, figures.f_frsize), bytesIn(figures.f_bavail, figures.f_frsize)};
}

} // namespace nelm::Volumes
