// The views of the storage section.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class StorageMode { mosaic, large, old, duplicates };

template <>
inline constexpr std::array rawValues<StorageMode>{"Mosaic", "Fitxers grans", "Fitxers antics", "Duplicats"};

} // namespace nelm
