// Measures a file or folder that is shown for information only.
#pragma once

#include "Models/Bytes.h"
#include "Platform/FileStatus.h"
#include "Platform/Path.h"

#include <optional>
#include <stop_token>

namespace nelm::ComponentSize {

// Absent for a folder that cannot be counted whole within `maximumEntries`, and for any special file.
std::optional<Bytes> measure(const Path& url, const FileStatus& status, std::int64_t maximumEntries,
                             const std::stop_token& stop);

} // namespace nelm::ComponentSize
