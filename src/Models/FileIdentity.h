// What the disk says about one path; equal records mean the same, unchanged object.
#pragma once

#include "Platform/Path.h"

#include <cstdint>

namespace nelm {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint16_t mode = 0;
    std::uint32_t owner = 0;
    std::uint64_t links = 0;
    std::uint32_t flags = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanos = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanos = 0;

    // Describes a link itself, not its target. Throws `unavailable`.
    static FileIdentity read(const Path& url);

    bool operator==(const FileIdentity&) const = default;
};

} // namespace nelm
