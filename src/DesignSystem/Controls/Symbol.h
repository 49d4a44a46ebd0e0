// Icons by their symbol names, in the size and colour of the text around them.
#pragma once

#include "DesignSystem/Layout/View.h"

#include <QIcon>

namespace nelm {

View Symbol(Value<QString> name);
View Symbol(Value<QString> name, int size, Value<Color> color);

// A file's own icon in a square of this side, or the "app" symbol when it has none.
View FileIcon(const QIcon& icon, int side);

// A null image for a name that has no icon.
QImage symbolImage(const QString& name, int pixels, const QColor& color);

} // namespace nelm
