// The colour scheme that the user prefers.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class Appearance { system, light, dark };

template <>
inline constexpr std::array rawValues<Appearance>{"Sistema", "Clar", "Fosc"};

} // namespace nelm
