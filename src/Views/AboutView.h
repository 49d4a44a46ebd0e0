// The content of the About panel.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

inline constexpr QSize aboutSize{340, 230};

View AboutView();

} // namespace nelm
