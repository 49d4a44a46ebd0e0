// The demonstration screen of a section.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View DemoScreen(const Environment& env, Section section);

} // namespace nelm
