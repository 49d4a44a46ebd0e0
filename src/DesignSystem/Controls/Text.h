// Plain text, whatever it holds. It wraps, inside a word if it must, and never widens its page.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

View Text(Value<QString> text);
View Text(Value<QString> text, Value<Font> font);
View Text(Value<QString> text, Value<Font> font, Value<Color> color);

// A symbol and a text beside it.
View Label(Value<QString> text, Value<QString> symbol);

} // namespace nelm
