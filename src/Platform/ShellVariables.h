// Reads the system's files of NAME=value lines, such as os-release.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <optional>

namespace nelm::ShellVariables {

// The last value given to `name`, without its quoting.
std::optional<QString> read(const Path& file, const QString& name);

} // namespace nelm::ShellVariables
