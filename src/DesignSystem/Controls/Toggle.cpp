/*
 * Builds checkboxes and a disclosure group out of buttons, symbols and text. Toggle and Checkbox
 * share checkable, whose button flips the binding; the box and the accessible state read that same
 * binding, so they follow the value and not the click. A disclosure group keeps its own open flag,
 * which drives the chevron, the content and the expanded state.
 */
#include "DesignSystem/Controls/Toggle.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Controls/Button.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/Stack.h"

namespace nelm {
namespace {

View box(const Value<bool>& isOn) {
    return Symbol([isOn] { return isOn() ? "checkmark.square.fill" : "square"; }, 14,
                  [isOn] { return isOn() ? Palette::accent : Palette::secondary; });
}

View checkable(View label, const Binding<bool>& isOn) {
    // The value is read at the moment of the click, so a change made elsewhere in the meantime is
    // respected.
    return StyledButton({.padding = {2, 2, 2, 2}}, std::move(label), [isOn] { isOn.set(!isOn.get()); })
        .accessibilityRole(QAccessible::CheckBox)
        .accessibilityChecked(isOn.get);
}

// The closures made in body hold `this`, so the object must outlive the views built from it and
// must not move.
struct Disclosure {
    Disclosure(QString text, View view) : title(std::move(text)), content(std::move(view)) {}

    View body() {
        const View header = Row(
            7, Align::baseline,
            {
                Symbol([this] { return open ? "chevron.down" : "chevron.right"; }, 10, Palette::secondary),
                Text(title),
            });
        return Column(4, {
                             StyledButton({.padding = {2, 3, 4, 3}}, header, [this] { open = !open; })
                                 .configured([this](Element& button) {
                                     observe(&button, Value<bool>(open),
                                             [&button](bool isOpen) { button.semantics.expanded = isOpen; });
                                 }),
                             When(open, content),
                         });
    }

    QString title;
    View content;
    QProperty<bool> open;
};

} // namespace

// Its title already names what it ticks, so it is told no item besides.
View Toggle(Value<QString> title, Binding<bool> isOn) {
    return checkable(Row(8, Align::baseline, {box(isOn.get), Text(std::move(title))}), isOn)
        .styled([](Context& context) { context.item.clear(); });
}

View Checkbox(const QString& label, Binding<bool> isOn) {
    // The box has no text, so its name for assistive technology has to be given here.
    return checkable(box(isOn.get), isOn).accessibilityLabel(label);
}

View DisclosureGroup(const QString& title, View content) {
    return Stateful<Disclosure>(title, std::move(content));
}

} // namespace nelm
