// The name and version of the installed system.
#pragma once

#include "Platform/Path.h"

#include <QString>

namespace nelm {

// PRETTY_NAME of the os-release file below `root`.
QString systemVersion(const Path& root = "/");

} // namespace nelm
