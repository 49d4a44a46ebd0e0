#include "Platform/FileReader.h"

#include "Platform/Files.h"

#include <fcntl.h>

namespace nelm {

FileReader::FileReader(const Path& url)
    : file_(::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)) {}

std::optional<FileStatus> FileReader::status() const {
    return Files::status(file_);
}

std::size_t FileReader::read(std::span<char> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(file_.get(), buffer.data() + filled, buffer.size() - filled);
        if (count == 0)
            break;
        if (count > 0)
            filled += count;
        else if (errno != EINTR)
            throwSystemError("read");
    }
    return filled;
}

} // namespace nelm
