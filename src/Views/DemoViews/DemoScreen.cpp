#include "Views/DemoViews/DemoScreen.h"

#include "DesignSystem/DesignSystem.h"

namespace nelm {

View DemoScreen(const Environment& env, Section) {
    return Page(env.preferences, {});
}

} // namespace nelm
