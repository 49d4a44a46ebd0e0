// Reads the small text files in which the kernel reports its figures.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/Path.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelm::KernelText {

// Empty when the file cannot be read.
std::string read(const Path& file);

// The same for one of a process's files, which are read by the hundred: with the fewest system calls.
std::string read(const Descriptor& process, const char* name);

// The parts between separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, char separator = ' ');

// What follows `label` and its blanks on the line that starts with it; empty when there is no such line.
std::string_view valueOf(std::string_view text, std::string_view label);

// The number that the text starts with.
template <typename Number = std::uint64_t>
std::optional<Number> number(std::string_view text) {
    Number value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// The size on a line such as "MemTotal:  1024 kB".
std::optional<std::int64_t> bytesOf(std::string_view text, std::string_view label);

} // namespace nelm::KernelText
