// What the file system records about one object.
#pragma once

#include <cstdint>

#include <sys/stat.h>

namespace nelm {

struct FileStatus {
    static constexpr std::uint32_t immutableFlag = 0x20000;
    static constexpr std::uint32_t appendOnlyFlag = 0x40000;

    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint16_t mode = 0;
    std::uint32_t owner = 0;
    std::uint64_t links = 0;
    std::uint32_t flags = 0;
    std::uint32_t mount = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanos = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanos = 0;

    bool isDirectory() const { return S_ISDIR(mode); }
    bool isRegularFile() const { return S_ISREG(mode); }
    bool isSymbolicLink() const { return S_ISLNK(mode); }
    bool isExecutable() const { return (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0; }
    bool isLocked() const { return (flags & (immutableFlag | appendOnlyFlag)) != 0; }
    // The device alone doesn't tell: a bind mount shares that of its source.
    bool isOnVolumeOf(const FileStatus& other) const {
        return device == other.device && mount == other.mount;
    }

    bool operator==(const FileStatus&) const = default;
};

} // namespace nelm
