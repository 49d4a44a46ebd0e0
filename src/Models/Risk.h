// How safe it is to remove a sample cleanup candidate.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class Risk { low, review, protected_ };

template <>
inline constexpr std::array rawValues<Risk>{"Baix risc", "Cal revisar", "Protegit"};

} // namespace nelm
