// The mounted file system that holds a path.
#pragma once

#include "Platform/Path.h"

#include <cstdint>
#include <optional>
#include <set>

namespace nelm::Volumes {

struct Volume {
    Path root;
    bool isLocal = false; // neither a network nor a pseudo file system
    bool isReadOnly = true;
};

struct Capacity {
    std::int64_t total = 0;
    std::int64_t free = 0; // what an ordinary user can still write
};

// `url` is absolute and free of links. Throws std::system_error.
Volume holding(const Path& url);

// Where a volume is mounted whose server may stop answering, so that whatever touches it waits with it: a
// network's, FUSE of any kind, an automounter's, a virtual machine's shared folder. Told from the mount table
// alone, which gives each one's type: none of them is touched.
std::set<Path> mountPointsThatMayStall();

// In bytes; absent when it cannot be read.
std::optional<Capacity> capacity(const Path& url);

} // namespace nelm::Volumes
