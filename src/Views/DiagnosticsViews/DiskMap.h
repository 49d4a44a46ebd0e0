// What a report says of the disk: its data by category, and the room left on the volume.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View DiskMap(const Environment& env, const SystemReport& report);
View VolumeCard(const Environment& env, const SystemReport& report);

} // namespace nelm
