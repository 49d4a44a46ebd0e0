/*
 * Places cells in equal columns. Measuring the height and arranging both go through frames, so the
 * height reported and the places given agree for the same width.
 */
#include "DesignSystem/Layout/AdaptiveGrid.h"

namespace nelm {
namespace {

class Grid : public Element {
public:
    Grid(const Context& context, int minimumColumnWidth, int spacing, const Views& cells)
        : Element(context.parent), minimumColumnWidth_(minimumColumnWidth), spacing_(spacing) {
        for (const View& cell : cells)
            cells_.push_back(cell.build(context.inside(this)));
    }

private:
    // The cells of a row are all as tall as its tallest.
    std::vector<QRect> frames(int width) {
        const int count = static_cast<int>(cells_.size());
        // Adding one spacing to the width makes up for the last column, which has none after it.
        // For a width of 500, a minimum of 150 and a spacing of 10, 510 / 160 gives 3 columns,
        // each 510 / 3 - 10 = 160 wide. Fewer cells than that share the whole width, and a narrow
        // grid still has one column.
        const int columns =
            std::max(std::min((width + spacing_) / (minimumColumnWidth_ + spacing_), count), 1);
        const int cellWidth = (width + spacing_) / columns - spacing_;
        std::vector<QRect> frames;
        for (int first = 0, y = 0; first < count; first += columns) {
            const int end = std::min(first + columns, count);
            int height = 0;
            for (int index = first; index < end; ++index)
                height = std::max(height, cells_[index]->heightFor(cellWidth));
            for (int index = first; index < end; ++index)
                frames.emplace_back((index - first) * (cellWidth + spacing_), y, cellWidth, height);
            y += height + spacing_;
        }
        return frames;
    }

    Extent measure() override {
        return {.ideal = minimumColumnWidth_, .maximum = unbounded, .isAbsent = cells_.empty()};
    }
    // The last frame ends as low as the rest of its row. QRect's bottom is one less than top plus
    // height, hence the 1.
    int measureHeight(int width) override { return cells_.empty() ? 0 : frames(width).back().bottom() + 1; }
    void arrange() override {
        // There is one frame per cell, in the same order, so the two advance together.
        for (auto cell = cells_.begin(); const QRect& frame : frames(width()))
            (*cell++)->place(frame);
    }

    int minimumColumnWidth_;
    int spacing_;
    std::vector<Element*> cells_;
};

} // namespace

View AdaptiveGrid(int minimumColumnWidth, int spacing, Views cells) {
    return View([=, cells = std::move(cells)](const Context& context) {
        return new Grid(context, minimumColumnWidth, spacing, cells);
    });
}

} // namespace nelm
