/*
 * Implements one pressable element and derives each look from it through StyledButton. Mouse and
 * keyboard both end in semantics.press, which brings pending updates to the screen, checks that
 * the button can still be used and then runs the action. The pressed state affects the opacity and
 * the fill. The focus ring is a child widget that exists while the button has a focus that was
 * reached by keyboard.
 */
#include "DesignSystem/Controls/Button.h"

#include "DesignSystem/Binding/Update.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Box.h"

#include <QKeyEvent>

namespace nelm {
namespace {

constexpr ButtonStyle standardStyle{
    .padding = {11, 5, 11, 5}, .fill = Palette::card, .border = Palette::secondary.opacity(0.4), .radius = 5};
// A title up to this wide stays on one line while the texts in its row can wrap instead.
constexpr int unwrappedTitleWidth = 280;

// A child of its own, so that it is drawn over a label that fills the button.
class FocusRing : public QWidget {
public:
    // Clicks pass through the ring to the button below. The explicit show() is needed because Qt
    // keeps a child hidden that is added to a widget already on screen.
    FocusRing(QWidget* button, const ButtonStyle& style) : QWidget(button), style_(style) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(button->rect());
        show();
    }

private:
    void paintEvent(QPaintEvent*) override {
        // An accent ring runs along the button's edge: with a pen of 1.5, an inset of 0.75 covers
        // 0 to 1.5. Another colour, such as the white of PrimaryButtonStyle, moves in to cover 2
        // to 3.5, so that it lies on the fill.
        const double inset = style_.focus == Palette::accent ? 0.75 : 2.75;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(style_.focus.resolved(), 1.5));
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), style_.radius,
                                style_.radius);
    }

    ButtonStyle style_;
};

class Pressable : public Box {
public:
    Pressable(const Context& context, const ButtonStyle& style, const View& label, Action action)
        : Box(context, label), style_(style) {
        margins = style.padding;
        // A button without a fill claims no width for its title, so a long label in a PlainButton
        // can still give way.
        unshrinkableWidth = style.fill == Palette::clear ? 0 : unwrappedTitleWidth;
        semantics.role = QAccessible::Button;
        semantics.combinesChildren = true;
        semantics.press = [this, action = std::move(action)] {
            // A change that isn't on screen yet may disable this button, or take it away.
            perform([&] {
                Update::flush();
                if (isEnabled() && isVisible())
                    action();
            });
        };
        semantics.description = context.item;
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

    Element& subject() override { return *this; }

private:
    double ownOpacity() const override {
        // Disabled outranks pressed. A style with dims off leaves this factor out and shows a
        // press through pressedFill in paint().
        const double dimming = !isEnabled() ? 0.45 : down_ ? 0.7 : 1;
        return Box::ownOpacity() * (style_.dims ? dimming : 1);
    }

    void paint(QPainter& painter) override {
        fill(painter, style_.fill.opacity(down_ ? style_.pressedFill : 1), style_.radius);
        if (style_.border == Palette::clear)
            return;
        painter.setPen(style_.border.resolved());
        painter.setBrush(Qt::NoBrush);
        // The half pixel puts a pen of width 1 on whole pixels: in a button 100 wide the outline
        // runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style_.radius, style_.radius);
    }

    void arrange() override {
        Box::arrange();
        // The ring is placed by hand, here and in its constructor, so it has to follow each new
        // size.
        if (ring_)
            ring_->setGeometry(rect());
    }

    void setDown(bool down) {
        down_ = down;
        update();
    }

    // Pressing another mouse button clears down_, so it calls off a click that the left one began.
    void mousePressEvent(QMouseEvent* event) override { setDown(event->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Read before setDown() clears it. A release outside the button is no click. The press
        // comes last because its action may take the button away.
        const bool clicked = down_ && rect().contains(event->pos());
        setDown(false);
        if (clicked)
            semantics.press();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool activates =
            event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Other keys stay unaccepted, so Qt offers them to the parent widget. Repeats of a held
        // key are accepted but do nothing.
        event->setAccepted(activates);
        // A held key must not run through a review and its confirmation.
        if (activates && !event->isAutoRepeat())
            semantics.press();
    }

    // Reasons not named here, such as the window becoming active again, leave the flag as it was.
    // A button reached by Tab thus gets its ring back when the user returns to the window, and a
    // clicked one stays without.
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::MouseFocusReason)
            reachedByKeyboard_ = false;
        else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                 event->reason() == Qt::ShortcutFocusReason)
            reachedByKeyboard_ = true;
        if (reachedByKeyboard_ && !ring_)
            ring_ = new FocusRing(this, style_);
    }
    void focusOutEvent(QFocusEvent*) override {
        // The pointer is cleared along with the ring, so that arrange() can't reach a deleted
        // widget. Clearing down_ keeps a later release from counting as a click.
        delete std::exchange(ring_, nullptr);
        setDown(false);
    }

    ButtonStyle style_;
    bool down_ = false;
    bool reachedByKeyboard_ = false;
    FocusRing* ring_ = nullptr;
};

View filledButton(const ButtonStyle& style, View label, Action action) {
    return StyledButton(style, label.font(Font(13).semibold()).color(Palette::white), std::move(action));
}

} // namespace

View StyledButton(const ButtonStyle& style, View label, Action action) {
    // The context is taken by value, so that turning selectable off applies to this label and not
    // to the views around the button.
    return View([style, label = std::move(label), action = std::move(action)](Context context) {
        context.selectable = false;
        return new Pressable(context, style, label, action);
    });
}

View Button(Value<QString> title, Action action) {
    return StyledButton(standardStyle, Text(std::move(title)).color(Palette::ink), std::move(action));
}

View PlainButton(View label, Action action) {
    // The default style has no padding, fill or border, which leaves the label's own area as the
    // target.
    return StyledButton({}, std::move(label), std::move(action));
}

View BorderlessButton(View label, Action action) {
    return StyledButton({.padding = {0, 2, 0, 2}}, label.color(Palette::accent), std::move(action));
}

View BorderlessButton(Value<QString> title, Action action) {
    return BorderlessButton(Text(std::move(title)), std::move(action));
}

View IconButton(const QString& symbol, const QString& title, Action action) {
    return StyledButton({.padding = {3, 2, 3, 2}}, Symbol(symbol), std::move(action))
        .help(title)
        .accessibilityLabel(title);
}

View PrimaryButton(View label, Action action) {
    return filledButton(PrimaryButtonStyle, std::move(label), std::move(action));
}

View PrimaryButton(Value<QString> title, Action action) {
    return PrimaryButton(Text(std::move(title)), std::move(action));
}

View DestructiveButton(Value<QString> title, Action action) {
    return filledButton(DestructiveButtonStyle, Text(std::move(title)), std::move(action));
}

View QuietButton(Value<QString> title, Action action) {
    return StyledButton(QuietButtonStyle, Text(std::move(title), Font(13).medium(), Palette::accent),
                        std::move(action));
}

} // namespace nelm
