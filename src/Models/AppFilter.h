// The filters of the demonstration's application list.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class AppFilter { all, unused, remnants };

template <>
inline constexpr std::array rawValues<AppFilter>{"Totes", "Per revisar", "Possibles restes"};

} // namespace nelm
