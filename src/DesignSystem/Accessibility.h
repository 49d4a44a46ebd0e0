// Presents the elements to assistive technology.
#pragma once

namespace nelm::Accessibility {

void install();

} // namespace nelm::Accessibility
