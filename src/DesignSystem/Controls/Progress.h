// How far some work has come, or only that it is going on.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

// From 0 to 1. While `animated`, each change eases in and out over a tenth of a second.
View ProgressBar(Value<double> fraction, Value<bool> animated = false);

View Spinner(int side = 16);

} // namespace nelm
