// A path as a text that leads back to the very same bytes.
#pragma once

#include "Platform/Path.h"

#include <QString>

namespace nelm::PathText {

// The path itself when it is absolute and UTF-8; otherwise a percent-encoded file URL.
QString encode(const Path& url);
Path decode(const QString& text);

} // namespace nelm::PathText
