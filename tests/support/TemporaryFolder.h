// A folder for one test's files, removed with everything in it.
#pragma once

#include "Platform/Path.h"

#include <string>
#include <string_view>

namespace nelm {

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& path() const { return path_; }
    Path operator/(const Path& relative) const { return path_ / relative; }

    // Both create the folders on the way and return the full path.
    Path folder(const Path& relative) const;
    Path file(const Path& relative, std::string_view content = "content") const;

private:
    Path path_;
};

std::string contentOf(const Path& file);

} // namespace nelm
