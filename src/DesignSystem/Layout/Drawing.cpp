/*
 * Turns a drawing function into an element that takes whatever room it is given. Each paint runs
 * the function under a tracker, whose callback asks for the next paint.
 */
#include "DesignSystem/Layout/Drawing.h"

#include "DesignSystem/Binding/Tracker.h"

namespace nelm {
namespace {

class Canvas : public Element {
public:
    Canvas(Element* parent, std::function<void(QPainter&, const QRectF&)> draw)
        : Element(parent), draw_(std::move(draw)) {}

private:
    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    // The content has no height of its own; what it gets comes from filling the height around it.
    int measureHeight(int) override { return 0; }
    void paint(QPainter& painter) override {
        tracker_.track([&] { draw_(painter, rect()); });
    }

    std::function<void(QPainter&, const QRectF&)> draw_;
    Tracker tracker_{[this] { update(); }};
};

} // namespace

View Drawing(std::function<void(QPainter&, const QRectF&)> draw) {
    return View(
        [draw = std::move(draw)](const Context& context) { return new Canvas(context.parent, draw); });
}

View Rectangle(Color color) {
    return Drawing(
        [color](QPainter& painter, const QRectF& frame) { painter.fillRect(frame, color.resolved()); });
}

} // namespace nelm
