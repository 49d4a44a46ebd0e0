// A sidebar beside a detail pane; the user drags the line between them.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

View SplitView(Extent sidebarWidths, View sidebar, View detail);

} // namespace nelm
