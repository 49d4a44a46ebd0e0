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
    FileReader(const Descriptor& folder, const std::string& name);

    explicit operator bool() const { return static_cast<bool>(file_); }

    // Describes what was opened, which need not be a regular file.
    std::optional<FileStatus> status() const;
    // The number of bytes read: the whole buffer unless the file ends first. Throws std::system_error.
    std::size_t read(std::span<char> buffer);
    // The same from a given position, without moving the one that `read` continues from.
    std::size_t readAt(std::uint64_t offset, std::span<char> buffer) const;

private:
    Descriptor file_;
};

} // namespace nelm
