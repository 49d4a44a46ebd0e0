// Views that paint themselves, filling whatever frame they are given.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

// Painted again whenever observable state that `draw` read changes.
View Drawing(std::function<void(QPainter&, const QRectF&)> draw);

View Rectangle(Color color);

} // namespace nelm
