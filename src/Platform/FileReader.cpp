/*
 * Opens a file and fills buffers from it, either onward from the last position or at a given
 * offset. Both kinds of read go through `fill`, which repeats the system call until the buffer is
 * full or the file ends.
 */
#include "Platform/FileReader.h"

#include "Platform/Files.h"

#include <fcntl.h>

namespace nelm {
namespace {

// Without O_NONBLOCK, opening a FIFO would wait for a writer.
constexpr int openOptions = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

template <typename ReadSome>
std::size_t fill(std::span<char> buffer, ReadSome readSome) {
    std::size_t filled = 0;
    // One call may bring less than was asked for, so only a count of zero means the end.
    while (filled < buffer.size()) {
        const ssize_t count = readSome(buffer.subspan(filled));
        if (count == 0)
            break;
        if (count > 0)
            filled += count;
        else if (errno != EINTR)
            throwSystemError("read");
    }
    return filled;
}

} // namespace

FileReader::FileReader(const Path& url) : file_(::open(url.c_str(), openOptions)) {}

FileReader::FileReader(const Descriptor& folder, const std::string& name)
    : file_(::openat(folder.get(), name.c_str(), openOptions)) {}

std::optional<FileStatus> FileReader::status() const {
    return Files::status(file_);
}

std::size_t FileReader::read(std::span<char> buffer) {
    return fill(buffer, [&](std::span<char> rest) { return ::read(file_.get(), rest.data(), rest.size()); });
}

std::size_t FileReader::readAt(std::uint64_t offset, std::span<char> buffer) const {
    return fill(buffer, [&](std::span<char> rest) {
        // The offset moves on by what is already filled: with 100 bytes wanted from 1000 and 40
        // read, 60 are left and the next call starts at 1040.
        return ::pread(file_.get(), rest.data(), rest.size(), offset + buffer.size() - rest.size());
    });
}

} // namespace nelm
