// One line of editable text, as wide as there is room.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/View.h"

namespace nelm {

View TextField(const QString& placeholder, Binding<QString> text);

} // namespace nelm
