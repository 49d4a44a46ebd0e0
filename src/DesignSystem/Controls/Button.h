// Buttons in their six looks. Space and Return press the one that has the focus; none is a default.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

// The standard look.
View Button(Value<QString> title, Action action);
// No bezel: the whole label is the target.
View PlainButton(View label, Action action);
// A plain button in the accent colour.
View BorderlessButton(View label, Action action);
View BorderlessButton(Value<QString> title, Action action);
// A plain button that shows only a symbol; the title is its tooltip and its accessible name.
View IconButton(const QString& symbol, const QString& title, Action action);

// The one main action of a card or sheet.
View PrimaryButton(View label, Action action);
View PrimaryButton(Value<QString> title, Action action);
// Secondary actions.
View QuietButton(Value<QString> title, Action action);
// The confirmation of a step that takes something away.
View DestructiveButton(Value<QString> title, Action action);

struct ButtonStyle {
    QMargins padding;
    Color fill = Palette::clear;
    Color border = Palette::clear;
    Color focus = Palette::accent;
    double radius = 4;
    double pressedFill = 1; // the fill's opacity while pressed
    bool dims = true;       // as a whole, while pressed or disabled
};

inline constexpr ButtonStyle PrimaryButtonStyle{.padding = {20, 12, 20, 12},
                                                .fill = Palette::plum,
                                                .focus = Palette::white,
                                                .pressedFill = 0.75,
                                                .dims = false};
inline constexpr ButtonStyle DestructiveButtonStyle = [] {
    ButtonStyle style = PrimaryButtonStyle;
    style.fill = Palette::danger;
    return style;
}();
inline constexpr ButtonStyle QuietButtonStyle{
    .padding = {14, 10, 14, 10}, .fill = Palette::wash, .pressedFill = 0.65, .dims = false};

View StyledButton(const ButtonStyle& style, View label, Action action);

} // namespace nelm
