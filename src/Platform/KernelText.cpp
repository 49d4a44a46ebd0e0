/*
 * Loads kernel text files into strings and picks figures out of them. `split` and `valueOf` return
 * views into the caller's text, which must outlive them. A file that cannot be opened gives an
 * empty text, from which `bytesOf` gets no number.
 */
#include "Platform/KernelText.h"

#include "Platform/StoredFile.h"

#include <array>

#include <fcntl.h>

namespace nelm::KernelText {
namespace {

constexpr qsizetype maximumFileBytes = 8'000'000;
constexpr std::int64_t kibibyte = 1024;

} // namespace

std::string read(const Path& file) {
    return StoredFile::read(file, maximumFileBytes).value_or(QByteArray()).toStdString();
}

std::string read(const Descriptor& process, const char* name) {
    const Descriptor file(::openat(process.get(), name, O_RDONLY | O_CLOEXEC));
    std::string text;
    std::array<char, 4096> buffer;
    // The kernel hands these files over whole, so a read that doesn't fill the buffer is the last.
    for (ssize_t count = buffer.size(); file && count == std::ssize(buffer);) {
        // A file of exactly 4096 bytes takes a second read, which returns 0 and ends the loop; a
        // failed read returns -1 and adds nothing.
        count = ::read(file.get(), buffer.data(), buffer.size());
        text.append(buffer.data(), std::max<ssize_t>(count, 0));
    }
    return text;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::string_view part = text.substr(0, text.find(separator));
        if (!part.empty())
            parts.push_back(part);
        // The last part has no separator behind it, so the cut is capped at what is left.
        text.remove_prefix(std::min(part.size() + 1, text.size()));
    }
    return parts;
}

std::string_view valueOf(std::string_view text, std::string_view label) {
    for (auto start = text.find(label); start != std::string_view::npos;
         start = text.find(label, start + 1)) {
        if (start > 0 && text[start - 1] != '\n')
            continue;
        std::string_view value = text.substr(start + label.size());
        value = value.substr(0, value.find('\n'));
        // For a value of blanks alone the search gives npos, on which `substr` would throw; the
        // cap yields an empty view.
        return value.substr(std::min(value.find_first_not_of(" \t"), value.size()));
    }
    return {};
}

std::optional<std::int64_t> bytesOf(std::string_view text, std::string_view label) {
    const auto kibibytes = number<std::int64_t>(valueOf(text, label));
    return kibibytes ? std::optional(*kibibytes * kibibyte) : std::nullopt;
}

} // namespace nelm::KernelText
