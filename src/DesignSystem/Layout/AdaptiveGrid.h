// A grid with as many equal columns as fit, filled row by row.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

View AdaptiveGrid(int minimumColumnWidth, int spacing, Views cells);

} // namespace nelm
