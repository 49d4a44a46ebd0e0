// What the disk says about one path; equal records mean the same, unchanged object.
#pragma once

#include "Models/Date.h"
#include "Platform/FileStatus.h"
#include "Platform/Path.h"

#include <string>

namespace nelm {

struct FileIdentity : FileStatus {
    // Describes a link itself, not its target. Throws `unavailable`.
    static FileIdentity read(const Path& url);

    // The same object, though its contents may have changed or it may have moved.
    bool rootMatches(const FileIdentity& other) const;
    // In whole seconds.
    Date modified() const { return Date(Seconds(modifiedSeconds)); }
    std::string text() const;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace nelm
