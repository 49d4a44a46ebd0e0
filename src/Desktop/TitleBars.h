// The title bars that Qt itself draws on Wayland.
#pragma once

namespace nelm::TitleBars {

// Gives those of the open windows the colours of the application's present palette.
void recolor();

} // namespace nelm::TitleBars
