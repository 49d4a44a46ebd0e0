/*
 * Implements the modifiers that turn one view into another. Nothing is built when a modifier is
 * called: it returns a new view whose builder holds a copy of the old one, and the work is done at
 * each build. There are three ways to do it: styled changes the context before the content is
 * built, configured changes the finished element, and boxed puts a Box around it. Values that may
 * change are observed from the element they affect, so the view itself holds no state of the
 * screen.
 */
#include "DesignSystem/Layout/View.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Box.h"
#include "DesignSystem/Layout/Stack.h"

namespace nelm {
namespace {

// Each build makes its own box and configures it before the box is returned. As each modifier adds
// a box, padding(8).width(100) is 100 wide in all, whereas width(100).padding(8) is 116.
View boxed(const View& content, std::function<void(Box&)> configure) {
    return View([content, configure = std::move(configure)](const Context& context) {
        auto* box = new Box(context, content);
        configure(*box);
        return box;
    });
}

// Keeps a field of the box that affects its size up to date.
template <typename Field, typename T>
void follow(Box& box, Field& field, const Value<T>& value) {
    // The callback keeps references to both, so the field has to be a member of this very box.
    observe(&box, value, [&box, &field](const T& current) {
        field = current;
        box.invalidate();
    });
}

class Ruled : public Box {
public:
    Ruled(const Context& context, const View& content, Qt::Edges edges)
        : Box(context, content), edges_(edges) {
        // The lines take a point of their own, so that a filled content cannot cover them.
        margins = {0, edges.testFlag(Qt::TopEdge) ? 1 : 0, 0, edges.testFlag(Qt::BottomEdge) ? 1 : 0};
    }

private:
    void paint(QPainter& painter) override {
        if (edges_.testFlag(Qt::TopEdge))
            painter.fillRect(0, 0, width(), 1, Palette::rule.resolved());
        if (edges_.testFlag(Qt::BottomEdge))
            painter.fillRect(0, height() - 1, width(), 1, Palette::rule.resolved());
    }

    Qt::Edges edges_;
};

} // namespace

// An empty stack measures as absent, so it takes no room and no gap in the stack around it.
View::View() : View([](const Context& context) { return new Stack(context.parent, context.flow); }) {}

View View::styled(std::function<void(Context&)> change) const {
    // Takes the context by value, so the change reaches this content but not its siblings. The
    // outer modifier runs first and the inner one then overrides it: in font(a).font(b) the
    // content gets a.
    return View([content = *this, change = std::move(change)](Context context) {
        change(context);
        return content.build(context);
    });
}

View View::configured(std::function<void(Element&)> configure) const {
    // The inner configure runs first here, so of two that set the same property at once, the later
    // in the chain wins, the reverse of styled.
    return View([content = *this, configure = std::move(configure)](const Context& context) {
        Element* element = content.build(context);
        configure(*element);
        return element;
    });
}

View View::font(Value<Font> font) const {
    return styled([=](Context& context) { context.font = font; });
}

View View::color(Value<Color> color) const {
    return styled([=](Context& context) { context.color = color; });
}

View View::textAlignment(Align alignment) const {
    return styled([=](Context& context) { context.textAlignment = alignment; });
}

View View::lineLimit(int lines, Qt::TextElideMode elision) const {
    return styled([=](Context& context) {
        context.lineLimit = lines;
        context.elision = elision;
    });
}

View View::lineSpacing(int points) const {
    return styled([=](Context& context) { context.lineSpacing = points; });
}

View View::selectable() const {
    return styled([](Context& context) { context.selectable = true; });
}

View View::accessibilityItem(const QString& name) const {
    return styled([=](Context& context) { context.item = name; });
}

View View::padding(int horizontal, int vertical) const {
    return padding(QMargins(horizontal, vertical, horizontal, vertical));
}

View View::padding(Value<QMargins> leftTopRightBottom) const {
    return boxed(*this, [=](Box& box) { follow(box, box.margins, leftTopRightBottom); });
}

View View::width(Value<int> width, Align alignment) const {
    return boxed(*this, [=](Box& box) {
        box.alignment = alignment;
        follow(box, box.fixedWidth, width);
    });
}

View View::height(int height) const {
    // A constant set before the box is first laid out, so there is nothing to observe or
    // invalidate.
    return boxed(*this, [=](Box& box) { box.fixedHeight = height; });
}

View View::minHeight(int height) const {
    return boxed(*this, [=](Box& box) { box.minimumHeight = height; });
}

View View::maxWidth(int width, Align alignment) const {
    return boxed(*this, [=](Box& box) {
        box.flexibleWidth = width;
        box.alignment = alignment;
    });
}

View View::fixedSize() const {
    return boxed(*this, [](Box& box) { box.unshrinkableWidth = unbounded; });
}

View View::background(Value<Color> color, double radius) const {
    return boxed(*this, [=](Box& box) {
        box.radius = radius;
        // Not done through follow, because a colour doesn't affect the size: a repaint is enough
        // and a new layout would be wasted.
        observe(&box, color, [&box](Color current) {
            box.background = current;
            box.update();
        });
    });
}

View View::rule(Qt::Edges edges) const {
    // Builds its box itself, because boxed makes a plain Box, which doesn't draw the lines.
    return View(
        [content = *this, edges](const Context& context) { return new Ruled(context, content, edges); });
}

View View::opacity(Value<double> opacity) const {
    return configured([=](Element& element) {
        observe(&element, opacity, [&element](double current) { element.setOpacity(current); });
    });
}

View View::disabled(Value<bool> disabled) const {
    return boxed(*this, [=](Box& box) {
        observe(&box, disabled, [&box](bool current) {
            // Has to come before the box is disabled: Qt reacts to disabling a widget that has the
            // focus by moving the focus on to another control.
            if (current)
                box.dropFocus();
            box.setDisabled(current);
        });
    });
}

// The paragraph tag makes Qt treat every text as rich text, so long ones wrap, and pre-wrap keeps
// the line breaks. Escaping lets a text such as "a < b" appear as written.
View View::help(const QString& text) const {
    return configured([=](Element& element) {
        // A tooltip takes anything that looks like markup for markup.
        element.subject().setToolTip("<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>");
    });
}

View View::accessibilityLabel(Value<QString> label) const {
    return configured([=](Element& element) {
        observe(&element, label,
                [&element](const QString& text) { element.subject().setAccessibleName(text); });
    });
}

View View::accessibilityValue(Value<QString> value) const {
    return configured([=](Element& element) {
        observe(&element, value,
                [&element](const QString& text) { element.subject().semantics.value = text; });
    });
}

View View::accessibilityRole(QAccessible::Role role) const {
    return configured([=](Element& element) { element.subject().semantics.role = role; });
}

View View::accessibilitySelected(Value<bool> selected) const {
    return configured([=](Element& element) {
        observe(&element, selected,
                [&element](bool current) { element.subject().semantics.selected = current; });
    });
}

View View::accessibilityChecked(Value<bool> checked) const {
    return configured([=](Element& element) {
        observe(&element, checked, [&subject = element.subject()](bool current) {
            // The new value is stored in either case, before the event goes out, since whoever
            // handles the event may read it back. The former value decides whether there is an
            // event.
            if (!std::exchange(subject.semantics.checked, current))
                return;
            QAccessible::State changed;
            // In this event a set bit names a state that has changed, not its new value, so it is
            // true for unchecking as well.
            changed.checked = true;
            QAccessibleStateChangeEvent event(&subject, changed);
            QAccessible::updateAccessibility(&event);
        });
    });
}

View View::accessibilityHidden() const {
    // Set on the element itself and not on its subject, unlike the role, the value and the other
    // semantics here.
    return configured([](Element& element) { element.semantics.hidden = true; });
}

View View::accessibilityCombined() const {
    // The role is set by the inner view, so it is in place when the flag is added to the same
    // subject.
    return accessibilityRole(QAccessible::StaticText).configured([](Element& element) {
        element.subject().semantics.combinesChildren = true;
    });
}

} // namespace nelm
