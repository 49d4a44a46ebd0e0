#include "Views/LiveViews/LiveSectionView.h"

#include "DesignSystem/DesignSystem.h"

namespace nelm {

View LiveSectionView(const Environment& env) {
    return Page(env.preferences, {});
}

} // namespace nelm
