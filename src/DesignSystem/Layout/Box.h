// An element with one child, which it pads, frames or decorates.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

class Box : public Element {
public:
    Box(const Context& context, const View& content);

    QMargins margins;
    std::optional<int> fixedWidth;
    std::optional<int> fixedHeight;
    int minimumHeight = 0;
    std::optional<int> flexibleWidth; // grows up to this, whatever the content wants
    int unshrinkableWidth = 0;        // as much of the ideal width as a row should leave alone
    Align alignment = Align::leading;
    Color background = Palette::clear;
    double radius = 0;

    int baseline(int width) override;
    Element& subject() override { return content_->subject(); }

protected:
    Extent measure() override;
    int measureHeight(int width) override;
    void arrange() override;
    void paint(QPainter& painter) override { fill(painter, background, radius); }

private:
    QRect contentFrame(QSize size);
    int contentWidth(int width);

    Element* content_;
};

// Where something starts that leaves `room` unused.
int alignedOffset(Align alignment, int room);

} // namespace nelm
