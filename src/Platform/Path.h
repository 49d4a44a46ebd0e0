// A location on disk, kept as raw bytes.
#pragma once

#include <filesystem>

namespace nelm {

// Never turn one into a QString on its way to the disk: a name need not be valid UTF-8.
using Path = std::filesystem::path;

} // namespace nelm
