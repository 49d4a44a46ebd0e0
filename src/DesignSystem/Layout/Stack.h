// Columns and rows, and the space between their children.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

inline constexpr int defaultSpacing = 8;

// Children at the leading edge, unless told otherwise.
View Column(Value<int> spacing, Align alignment, Views children);
View Column(Value<int> spacing, Views children);

// Children centred vertically, unless told otherwise. In a short row the widest ones wrap first.
View Row(int spacing, Align alignment, Views children);
View Row(int spacing, Views children);
View Row(Views children);

// Several views that take their places in the stack around them.
View Group(Views children);

// Flexible space along the stack.
View Spacer(int minimum = 0);
// A hairline across the stack.
View Divider(Color color = Palette::rule);

class Stack : public Element {
public:
    Stack(Element* parent, const Flow& flow);

    std::vector<Element*> items;

    int baseline(int width) override;

protected:
    Extent measure() override;
    int measureHeight(int width) override;
    void arrange() override;

private:
    struct Slot {
        Element* element;
        QRect frame;
    };
    // The present children at their own heights, in a stack this wide.
    std::vector<Slot> layOut(int width);
    void layOutColumn(std::vector<Slot>& places, int width) const;
    void layOutRow(std::vector<Slot>& places, int width) const;

    bool vertical_;
    Align alignment_;
    int spacing_ = 0;
};

} // namespace nelm
