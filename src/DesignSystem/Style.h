// Makes Qt's own widgets (menus, dialogs, scroll bars) look like the rest.
#pragma once

namespace nelm::Style {

// Once, after the application object is made. Also presents the views to assistive technology.
void install();

} // namespace nelm::Style
