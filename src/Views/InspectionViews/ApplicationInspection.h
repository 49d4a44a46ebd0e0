// The sheet about one application: its signer, and the data that carries its identifier.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "ViewModels/LiveFilters.h"
#include "Views/Environment.h"

namespace nelm {

// Shown while there is an item; closing it takes the item away.
View ApplicationInspectionSheet(const Environment& env, QProperty<SharedItem>& item);

} // namespace nelm
