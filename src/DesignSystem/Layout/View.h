// A description of a piece of screen. It becomes widgets only when, and each time, it is shown.
#pragma once

#include "DesignSystem/Layout/Context.h"
#include "DesignSystem/Layout/Element.h"

namespace nelm {

// A radius that makes a capsule of a rectangle and a circle of a square.
inline constexpr double fullyRounded = unbounded;

class View {
public:
    using Builder = std::function<Element*(const Context&)>;

    // Nothing at all.
    View();
    explicit View(Builder builder) : builder_(std::make_shared<const Builder>(std::move(builder))) {}

    Element* build(const Context& context) const { return (*builder_)(context); }

    // Inherited by every text and symbol inside.
    View font(Value<Font> font) const;
    View color(Value<Color> color) const;
    View textAlignment(Align alignment) const;
    View lineLimit(int lines, Qt::TextElideMode elision = Qt::ElideRight) const;
    View lineSpacing(int points) const;
    View selectable() const;
    // Told to assistive technology as the description of every button inside, so that a control repeated
    // on each row of a list says which row it acts on.
    View accessibilityItem(const QString& name) const;

    // Each of these wraps the view, so their order matters.
    View padding(int all) const { return padding(all, all); }
    View padding(int horizontal, int vertical) const;
    View padding(Value<QMargins> leftTopRightBottom) const;
    View width(Value<int> width, Align alignment = Align::center) const;
    View height(int height) const;
    View minHeight(int height) const;
    View frame(int width, int height) const { return this->width(width).height(height); }
    View maxWidth(int width, Align alignment = Align::leading) const;
    View fillWidth(Align alignment = Align::leading) const { return maxWidth(unbounded, alignment); }
    // Keeps its ideal width when a row runs short.
    View fixedSize() const;
    View background(Value<Color> color, double radius = 0) const;
    // Hairlines in the rule colour along these edges.
    View rule(Qt::Edges edges) const;
    View opacity(Value<double> opacity) const;
    View disabled(Value<bool> disabled) const;

    View help(const QString& text) const;
    View accessibilityLabel(Value<QString> label) const;
    View accessibilityValue(Value<QString> value) const;
    View accessibilityRole(QAccessible::Role role) const;
    View accessibilitySelected(Value<bool> selected) const;
    View accessibilityChecked(Value<bool> checked) const;
    View accessibilityHidden() const;
    // Read out as one text.
    View accessibilityCombined() const;

    // For components: changes the context before building, or the element after.
    View styled(std::function<void(Context&)> change) const;
    View configured(std::function<void(Element&)> configure) const;

private:
    std::shared_ptr<const Builder> builder_;
};

using Views = std::vector<View>;

} // namespace nelm
