// Marks a folder that the user chose as in use, for as long as somebody holds it.
#pragma once

#include "Platform/Path.h"

#include <memory>

namespace nelm {

// Without an application sandbox there is no access to start or to stop.
class ScopedFolder {
public:
    explicit ScopedFolder(Path url) : url_(std::move(url)) {}
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    const Path& url() const { return url_; }

private:
    Path url_;
};

using SharedFolder = std::shared_ptr<const ScopedFolder>;

} // namespace nelm
