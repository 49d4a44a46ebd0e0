// Every named colour of the interface.
#pragma once

#include <QColor>

#include <array>

namespace nelm {

// A colour that is resolved each time it is drawn, so that it follows the appearance.
struct Color {
    QRgb light = 0;
    QRgb dark = 0;
    double alpha = 1;

    constexpr Color opacity(double factor) const { return {light, dark, alpha * factor}; }
    QColor resolved() const;

    bool operator==(const Color&) const = default;
};

namespace Palette {

constexpr Color adaptive(QRgb light, QRgb dark) {
    return {light, dark};
}
constexpr Color fixed(QRgb value) {
    return {value, value};
}

inline constexpr Color background = adaptive(0xF3EFE7, 0x201E20);
inline constexpr Color card = adaptive(0xFAF7F1, 0x292629);
inline constexpr Color sidebar = adaptive(0xE9E3D9, 0x252225);
inline constexpr Color ink = adaptive(0x292529, 0xF3EDE5);
inline constexpr Color secondary = adaptive(0x6D6468, 0xC0B5BA);
inline constexpr Color accent = adaptive(0x67425A, 0xDFB8D0);
inline constexpr Color wash = adaptive(0xE9DFE4, 0x3A2D36);
inline constexpr Color rule = adaptive(0xD8CFC4, 0x4A4147);
inline constexpr Color green = adaptive(0x3F7055, 0x99C3A3);
// The fill of a confirmation that takes something away, under a white label.
inline constexpr Color danger = adaptive(0xA1352B, 0xB5443A);

inline constexpr Color graphite = fixed(0x292529);
inline constexpr Color plum = fixed(0x67425A);
inline constexpr std::array colors{
    plum, fixed(0xC7AEBE), fixed(0xCCB99B), fixed(0xB7AFA7), fixed(0xDDD5CB), fixed(0xEAE5DC)};

inline constexpr Color white = fixed(0xFFFFFF);
inline constexpr Color clear = white.opacity(0);

// Recolours every open window in place, Qt's own controls and dialogs included.
void setDark(bool dark);
// Observable, for what cannot resolve its colours as it draws.
bool isDark();

} // namespace Palette
} // namespace nelm
