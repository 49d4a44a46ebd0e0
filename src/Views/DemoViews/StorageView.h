// The sample disk as a mosaic and as lists of files.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View StorageView(const Environment& env);

} // namespace nelm
