// The orders of the demonstration's application list.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class AppSort { size, name, date };

template <>
inline constexpr std::array rawValues<AppSort>{"Mida", "Nom", "Data d’instal·lació"};

} // namespace nelm
