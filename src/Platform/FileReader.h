// Reads a file that anybody may have swapped: opening never follows a final link and never blocks.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/FileStatus.h"
#include "Platform/Path.h"

#include <optional>
#include <span>

namespace nelm {

class FileReader {
public:
    // Empty when the file cannot be opened.
    explicit FileReader(const Path& url);

    explicit operator bool() const { return static_cast<bool>(file_); }

    // Describes what was opened, which need not be a regular file.
    std::optional<FileStatus> status() const;
    // The number of bytes read: the whole buffer unless the file ends first. Throws std::system_error.
    std::size_t read(std::span<char> buffer);

private:
    Descriptor file_;
};

} // namespace nelm
