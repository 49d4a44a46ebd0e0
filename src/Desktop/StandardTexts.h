// The words that Qt itself supplies, in its dialogs and context menus.
#pragma once

namespace nelm::StandardTexts {

// Whatever the user's locale. Calling it again does nothing.
void useCatalan();

} // namespace nelm::StandardTexts
