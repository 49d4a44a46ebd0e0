// The logo: a branch of nine strokes, with or without its tile.
#pragma once

#include "DesignSystem/Layout/View.h"

#include <QPainterPath>

namespace nelm {

namespace NelmBranch {
QPainterPath path(const QRectF& frame);
}

// Fills the frame it is given.
View NelmMark(bool tile);

// The tiled mark, as the application's icon.
QImage markImage(int side);

} // namespace nelm
