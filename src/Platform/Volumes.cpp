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

std::set<Path> mountPoints() {
    std::set<Path> found;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string mount, parent, device, source, mountPoint;
        if (fields >> mount >> parent >> device >> source >> mountPoint)
            found.insert(unescaped(mountPoint));
    }
    return found;
}

std::optional<Capacity> capacity(const Path& url) {
    struct statvfs figures {};
    if (::statvfs(url.c_str(), &figures) != 0)
        return std::nullopt;
    return Capacity{bytesIn(figures.f_blocks, figures.f_frsize), bytesIn(figures.f_bavail, figures.f_frsize)};
}

} // namespace nelm::Volumes
