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

// Where volumes are mounted, as the mount table says: none of them is touched.
std::set<Path> mountPoints();

// In bytes; absent when it cannot be read.
std::optional<Capacity> capacity(const Path& url);

} // namespace nelm::Volumes
