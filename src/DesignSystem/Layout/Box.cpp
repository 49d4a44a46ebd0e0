/*
 * Wraps one child in margins, size limits and an alignment. contentFrame decides where the child
 * goes, and both arrange and baseline use it, so the baseline matches the child's real position.
 */
#include "DesignSystem/Layout/Box.h"

namespace nelm {

int alignedOffset(Align alignment, int room) {
    return alignment == Align::center ? room / 2 : alignment == Align::trailing ? room : 0;
}

Box::Box(const Context& context, const View& content)
    : Element(context.parent), content_(content.build(context.inside(this))) {}

Extent Box::measure() {
    Extent extent = content_->extent();
    const int sides = margins.left() + margins.right();
    // The order matters: the ideal is held within the maximum, then the minimum within the ideal.
    // With an ideal of 100, an unshrinkable width of 120 raises the minimum only to 100.
    extent.maximum = flexibleWidth.value_or(std::min(extent.maximum + sides, unbounded));
    extent.ideal = std::min(extent.ideal + sides, extent.maximum);
    extent.minimum = std::min(std::max(extent.minimum + sides, unshrinkableWidth), extent.ideal);
    if (fixedWidth)
        extent.minimum = extent.ideal = extent.maximum = *fixedWidth;
    if (fixedHeight)
        extent.fillsHeight = false;
    return extent;
}

int Box::contentWidth(int width) {
    // Margins wider than the box leave the content a width of 0, not a negative one.
    return std::clamp(width - margins.left() - margins.right(), 0, content_->extent().maximum);
}

int Box::measureHeight(int width) {
    if (fixedHeight)
        return *fixedHeight;
    return std::max(content_->heightFor(contentWidth(width)) + margins.top() + margins.bottom(),
                    minimumHeight);
}

QRect Box::contentFrame(QSize size) {
    const QSize room = size.shrunkBy(margins);
    const int width = contentWidth(size.width());
    const int height = content_->extent().fillsHeight ? room.height() : content_->heightFor(width);
    // Only a fixed height centres the content vertically: 16 in a height of 40 without margins
    // starts at 12. Under a minimum height it stays at the top.
    return {margins.left() + alignedOffset(alignment, room.width() - width),
            margins.top() + (fixedHeight ? (room.height() - height) / 2 : 0), width, height};
}

int Box::baseline(int width) {
    const QRect frame = contentFrame({width, heightFor(width)});
    return frame.top() + content_->baseline(frame.width());
}

void Box::arrange() {
    content_->place(contentFrame(size()));
}

} // namespace nelm
