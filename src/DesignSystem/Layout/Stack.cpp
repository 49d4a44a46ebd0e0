/*
 * Measures and places children in a column or a row. Column and Row set the flow in the context,
 * Group builds a Stack from it, and Space and Divider read the same flow to learn which way they
 * lie. layOut computes frames at natural heights and serves measureHeight, baseline and arrange
 * alike, so these agree on widths and wrapping; arrange then hands out the height that is left
 * over. Absent children get neither a frame nor a gap.
 */
#include "DesignSystem/Layout/Stack.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Box.h"
#include "DesignSystem/Layout/Drawing.h"

namespace nelm {
namespace {

// Widens the narrowest first, up to their limits, until the room is used up.
void widen(std::vector<int>& widths, const std::vector<int>& limits, int room) {
    // Raises each width to the level, but not beyond its limit, and never lowers one. Widths of 10
    // and 50 with limits of 100 and 60 in a room of 100 meet at level 50 and become 50 and 50.
    const auto widthsAt = [&](int level) {
        std::vector<int> result = widths;
        for (std::size_t index = 0; index < result.size(); ++index)
            result[index] = std::max(result[index], std::min(level, limits[index]));
        return result;
    };
    const auto fits = [&](int level) {
        int total = 0;
        // Limits may be unbounded, but the level is at most the room, so the sum stays small.
        for (std::size_t index = 0; index < widths.size(); ++index)
            total += std::max(widths[index], std::min(level, limits[index]));
        return total <= room;
    };
    int low = 0;
    // Finds the highest level that fits. If the widths already exceed the room, low stays 0 and
    // they are left as they are. Whole levels can leave a few points unused.
    for (int high = room; low < high;) {
        // Rounded up, or low = level would make no progress once high is low + 1, and the loop
        // would never end.
        const int level = (low + high + 1) / 2;
        if (fits(level))
            low = level;
        else
            high = level - 1;
    }
    widths = widthsAt(low);
}

class Space : public Element {
public:
    Space(const Context& context, int minimum)
        : Element(context.parent), vertical_(context.flow.axis == Qt::Vertical), minimum_(minimum) {}

private:
    Extent measure() override {
        return vertical_ ? Extent{.fillsHeight = true} : Extent{minimum_, minimum_, unbounded, false, true};
    }
    int measureHeight(int) override { return vertical_ ? minimum_ : 0; }

    bool vertical_;
    int minimum_;
};

View flowing(const View& content, Flow flow) {
    // Changes the context that the group is built with. A Group used on its own takes the flow of
    // the stack around it.
    return content.styled([flow = std::move(flow)](Context& context) { context.flow = flow; });
}

} // namespace

Stack::Stack(Element* parent, const Flow& flow)
    : Element(parent), vertical_(flow.axis == Qt::Vertical), alignment_(flow.alignment) {
    observe(this, flow.spacing, [this](int spacing) {
        spacing_ = spacing;
        invalidate();
    });
}

Extent Stack::measure() {
    // Absent until a present child is found, so a stack with nothing to show is itself skipped,
    // gap included, by the stack around it.
    Extent total{.isAbsent = true};
    for (Element* item : items) {
        const Extent& extent = item->extent();
        if (extent.isAbsent)
            continue;
        // The exchange also tells the first present child, which has no gap before it, from the
        // later ones.
        const int gap = std::exchange(total.isAbsent, false) ? 0 : spacing_;
        // A column is as wide as its widest child, a row as wide as the sum: 30 and 50 with a
        // spacing of 8 give 88. The sum is capped after each child so that unbounded widths don't
        // pile up.
        for (int Extent::*width : {&Extent::minimum, &Extent::ideal, &Extent::maximum})
            total.*width = vertical_ ? std::max(total.*width, extent.*width)
                                     : std::min(total.*width + gap + extent.*width, unbounded);
        total.fillsHeight |= extent.fillsHeight;
    }
    return total;
}

std::vector<Stack::Slot> Stack::layOut(int width) {
    std::vector<Slot> places;
    for (Element* item : items)
        if (!item->extent().isAbsent)
            places.push_back({item});
    if (vertical_)
        layOutColumn(places, width);
    else
        layOutRow(places, width);
    return places;
}

void Stack::layOutColumn(std::vector<Slot>& places, int width) const {
    int y = 0;
    for (auto& [element, frame] : places) {
        const int taken = std::min(width, element->extent().maximum);
        // The height is asked for at the width actually taken, since a narrower child may wrap.
        frame = {alignedOffset(alignment_, width - taken), y, taken, element->heightFor(taken)};
        y += frame.height() + spacing_;
    }
}

void Stack::layOutRow(std::vector<Slot>& places, int width) const {
    // Everybody gets its minimum, then its ideal width, then what it can use; spacers get the rest.
    using Limit = int (*)(const Extent&);
    // Each round starts from the widths of the one before. In a room of 192, children with ideal
    // and maximum widths of 60 and 40 have them after the second round, the third changes nothing,
    // and the fourth gives a spacer the remaining 92. A spacer's limit of 0 in the third round
    // doesn't shrink it, because widen only raises.
    static constexpr std::array<Limit, 4> rounds{
        [](const Extent& extent) { return extent.minimum; },
        [](const Extent& extent) { return extent.ideal; },
        [](const Extent& extent) { return extent.isSpacer ? 0 : extent.maximum; },
        [](const Extent& extent) { return extent.maximum; },
    };
    // The size is cast before the subtraction, as an unsigned count of zero would wrap round.
    const int room = width - spacing_ * (static_cast<int>(places.size()) - 1);
    std::vector<int> widths(places.size());
    std::vector<int> limits(places.size());
    for (const Limit limit : rounds) {
        std::ranges::transform(places, limits.begin(),
                               [&](const Slot& slot) { return limit(slot.element->extent()); });
        widen(widths, limits, room);
    }

    // Each child hangs from the line it is aligned on; then the highest one is brought to the top.
    int x = 0;
    // With baselines at 12 and 20 the tops are first at -12 and -20; moving all by 20 puts them at
    // 8 and 0.
    int top = 0;
    for (auto taken = widths.begin(); auto& [element, frame] : places) {
        const int height = element->heightFor(*taken);
        const int above =
            alignment_ == Align::baseline ? element->baseline(*taken) : alignedOffset(alignment_, height);
        frame = {x, -above, *taken, height};
        top = std::max(top, above);
        x += *taken++ + spacing_;
    }
    for (Slot& slot : places)
        slot.frame.translate(0, top);
}

int Stack::measureHeight(int width) {
    int height = 0;
    for (const Slot& slot : layOut(width))
        height = std::max(height, slot.frame.y() + slot.frame.height());
    return height;
}

// The first present child's baseline, plus its own offset, as a taller neighbour may have pushed
// it down.
int Stack::baseline(int width) {
    const auto places = layOut(width);
    return places.empty() ? 0 : places[0].frame.y() + places[0].element->baseline(places[0].frame.width());
}

void Stack::arrange() {
    auto places = layOut(width());
    const int spare = height() - heightFor(width());
    const auto filling =
        std::ranges::count_if(places, [](Slot& slot) { return slot.element->extent().fillsHeight; });
    // In a column it grows as children are stretched, pushing down those that follow; in a row it
    // is the same for all.
    int shift = vertical_ ? 0 : alignedOffset(alignment_, spare);
    for (auto& [element, frame] : places) {
        frame.translate(0, shift);
        if (element->extent().fillsHeight && vertical_) {
            // The division is reached only for a child that fills, so the count is at least 1.
            // Spare height of 100 between two gives 50 each. When the stack is too short, nobody
            // is shrunk.
            const int share = std::max(spare, 0) / static_cast<int>(filling);
            frame.setHeight(frame.height() + share);
            shift += share;
        } else if (element->extent().fillsHeight) {
            frame = {frame.x(), 0, frame.width(), height()};
        }
        element->place(frame);
    }
    // These got no frame above and would otherwise remain visible at their last place.
    for (Element* item : items)
        if (item->extent().isAbsent)
            item->hide();
}

View Group(Views children) {
    return View([children = std::move(children)](const Context& context) {
        auto* stack = new Stack(context.parent, context.flow);
        const Context inner = context.inside(stack);
        for (const View& child : children)
            stack->items.push_back(child.build(inner));
        return stack;
    });
}

View Column(Value<int> spacing, Align alignment, Views children) {
    return flowing(Group(std::move(children)), {Qt::Vertical, std::move(spacing), alignment});
}

View Column(Value<int> spacing, Views children) {
    return Column(std::move(spacing), Align::leading, std::move(children));
}

View Row(int spacing, Align alignment, Views children) {
    return flowing(Group(std::move(children)), {Qt::Horizontal, spacing, alignment});
}

View Row(int spacing, Views children) {
    return Row(spacing, Align::center, std::move(children));
}

View Row(Views children) {
    return Row(defaultSpacing, std::move(children));
}

View Spacer(int minimum) {
    return View([minimum](const Context& context) { return new Space(context, minimum); });
}

View Divider(Color color) {
    return View([color](const Context& context) {
        const View line = Rectangle(color);
        return (context.flow.axis == Qt::Vertical ? line.height(1) : line.width(1)).build(context);
    });
}

} // namespace nelm
