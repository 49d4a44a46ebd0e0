// The seven sections of the main window.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

// The number of a section is its index into both lists below, so a new one needs its text and its
// symbol at the same position.
enum class Section { home, cleanup, storage, applications, performance, privacy, history };

template <>
inline constexpr std::array rawValues<Section>{"Inici",     "Neteja",     "Espai",    "Aplicacions",
                                               "Rendiment", "Privacitat", "Historial"};

inline QString symbol(Section section) {
    // `storage` is 2 and gives "square.split.2x2"; at() throws if a section has no entry.
    constexpr std::array symbols{"square.grid.2x2",   "sparkles",    "square.split.2x2",      "app.dashed",
                                 "waveform.path.ecg", "lock.shield", "clock.arrow.circlepath"};
    return symbols.at(static_cast<std::size_t>(section));
}

} // namespace nelm
