// The icon of an application bundle.
#pragma once

#include "Platform/Path.h"

#include <QImage>

namespace nelm::BundleIcon {

// Scaled to fit a square of `side` pixels. Null when the bundle has none that can be read.
QImage read(const Path& bundle, int side);

} // namespace nelm::BundleIcon
