/*
 * Keeps one observable flag for the appearance and derives from it both the colours that are
 * resolved at each drawing and the QPalette that Qt's own widgets use.
 */
#include "DesignSystem/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QProperty>
#include <QToolTip>
#include <QWidget>

namespace nelm {
namespace {

QProperty<bool>& darkAppearance() {
    static QProperty<bool> dark;
    return dark;
}

QPalette controlPalette() {
    QPalette palette(Palette::card.resolved(), Palette::background.resolved());
    const auto paint = [&](std::initializer_list<QPalette::ColorRole> roles, Color color) {
        for (const auto role : roles)
            palette.setColor(role, color.resolved());
    };
    paint({QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}, Palette::ink);
    paint({QPalette::Base, QPalette::ToolTipBase, QPalette::HighlightedText, QPalette::Light}, Palette::card);
    paint({QPalette::AlternateBase}, Palette::background);
    paint({QPalette::PlaceholderText}, Palette::secondary);
    paint({QPalette::Highlight, QPalette::Link}, Palette::accent);
    paint({QPalette::Mid, QPalette::Dark}, Palette::rule);
    // Comes after the calls above, since setColor without a group sets a role in every group and
    // would overwrite these fainter disabled inks.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Palette::ink.opacity(0.45).resolved());
    return palette;
}

} // namespace

QColor Color::resolved() const {
    // QColor ignores the alpha bits of a QRgb and starts out opaque, so the opacity is applied
    // separately.
    QColor color(Palette::isDark() ? dark : light);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

void Palette::setDark(bool dark) {
    // Has to come first: every colour in controlPalette is resolved through this flag, so a
    // palette built earlier would keep the former appearance.
    darkAppearance() = dark;
    const QPalette palette = controlPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

bool Palette::isDark() {
    return darkAppearance();
}

} // namespace nelm
