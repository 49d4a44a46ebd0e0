/*
 * Draws a progress bar and a spinner, each from a single number that an animation writes and the
 * painting reads. animatedDrawing() sets up the number, the element and the animation, then leaves
 * it to a drive function to decide how the number moves. The bar's function follows a fraction,
 * and the spinner's runs an endless loop.
 */
#include "DesignSystem/Controls/Progress.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Drawing.h"

#include <QVariantAnimation>

namespace nelm {
namespace {

// A drawing of a number that an animation drives.
View animatedDrawing(std::function<void(QPainter&, const QRectF&, double)> draw,
                     std::function<void(QVariantAnimation&, QProperty<double>&)> drive) {
    return View([draw = std::move(draw), drive = std::move(drive)](const Context& context) {
        // The drawing and the connection share ownership of the number. The drive function gets
        // bare references, so what it sets up must not outlast the element; the bar ties its
        // observer to the animation, which is the element's child.
        const auto shown = std::make_shared<QProperty<double>>();
        Element* element = Drawing([=](QPainter& painter, const QRectF& frame) {
                               draw(painter, frame, *shown);
                           }).build(context);
        element->semantics.role = QAccessible::ProgressBar;
        auto* animation = new QVariantAnimation(element);
        QObject::connect(animation, &QVariantAnimation::valueChanged, element,
                         [shown](const QVariant& value) { *shown = value.toDouble(); });
        drive(*animation, *shown);
        return element;
    });
}

void drawBar(QPainter& painter, const QRectF& frame, double fraction) {
    const double radius = frame.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::rule.resolved());
    painter.drawRoundedRect(frame, radius, radius);
    painter.setBrush(Palette::accent.resolved());
    // A fraction outside 0 to 1 is drawn as an empty or a full bar.
    painter.drawRoundedRect(QRectF(0, 0, frame.width() * std::clamp(fraction, 0.0, 1.0), frame.height()),
                            radius, radius);
}

void drawArc(QPainter& painter, const QRectF& frame, double degrees) {
    painter.setPen(QPen(Palette::accent.resolved(), frame.width() / 8, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counter-clockwise. The minus makes the
    // three-quarter arc turn clockwise: 90 degrees start it at -1440.
    painter.drawArc(frame.adjusted(1.5, 1.5, -1.5, -1.5), qRound(-degrees * 16), 270 * 16);
}

} // namespace

View ProgressBar(Value<double> fraction, Value<bool> animated) {
    const auto follow = [=](QVariantAnimation& animation, QProperty<double>& shown) {
        // Set before observing, so that a new bar starts at its present value and doesn't grow
        // from 0.
        shown = fraction();
        animation.setDuration(100);
        animation.setEasingCurve(QEasingCurve::InOutQuad);
        observe(&animation, fraction, [&animation, &shown, animated](double target) {
            // Stopped first, or a running animation would overwrite a value that is set directly.
            // A new one starts from what is on screen: if the target becomes 0.8 while the bar
            // shows 0.3, it runs from 0.3 to 0.8.
            animation.stop();
            if (!animated() || target == shown) {
                shown = target;
                return;
            }
            animation.setKeyValues({{0, shown.value()}, {1, target}});
            animation.start();
        });
    };
    return animatedDrawing(drawBar, follow).height(6).accessibilityValue([fraction] {
        return QString("%1 %").arg(qRound(fraction() * 100));
    });
}

View Spinner(int side) {
    const auto spin = [](QVariantAnimation& animation, QProperty<double>&) {
        // 0 and 360 look the same, so the loop has no visible seam. A loop count of -1 repeats
        // until the animation is stopped or destroyed.
        animation.setKeyValues({{0, 0.0}, {1, 360.0}});
        animation.setDuration(900);
        animation.setLoopCount(-1);
        animation.start();
    };
    return animatedDrawing(drawArc, spin).frame(side, side);
}

} // namespace nelm
