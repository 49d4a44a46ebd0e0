#include "DesignSystem/Layout/LazyList.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/ScrollView.h"

#include <map>

namespace nelm {
namespace {

constexpr int initialRowHeight = 80;
// Rows this close to the view are built too, so that the keyboard always has a next one to move to.
constexpr int overscan = 120;

class LazyColumn : public Element {
public:
    LazyColumn(const Context& context, int spacing, const Value<SharedItems>& source)
        : Element(context.parent), context_(context.inside(this)), spacing_(spacing),
          scroller_(Scroller::around(*this)),
          filling_(new Update(this, Update::Phase::layout, [this] { fillView(); })) {
        context_.flow = {};
        observe(this, source, [this](const SharedItems& next) { replace(next); });
        if (scroller_)
            observe(this, Value<int>(scroller_->revision()), [this](int) { filling_->schedule(); });
    }

private:
    void replace(const SharedItems& next) {
        heights_.resize(next->size());
        std::erase_if(rows_, [&](const auto& entry) {
            const auto& [index, row] = entry;
            const bool stays = index < next->size() && next->equal(index, *items_, index);
            if (!stays)
                row->retire();
            return !stays;
        });
        items_ = next;
        invalidate();
    }

    int rowWidth(Element& row, int width) const { return std::min(width, row.extent().maximum); }

    // A row that isn't built counts as it was last seen, or else as the estimate.
    int rowHeight(std::size_t index, int width) {
        if (const auto row = rows_.find(index); row != rows_.end())
            heights_[index] = row->second->heightFor(rowWidth(*row->second, width));
        return heights_[index].value_or(estimate_);
    }

    // The median of the rows seen. The initial guess has a vote, so that one tall row never decides.
    int typicalHeight() const {
        std::vector<int> seen{initialRowHeight};
        for (const std::optional<int>& height : heights_)
            if (height)
                seen.push_back(*height);
        const auto median = seen.begin() + (std::ssize(seen) - 1) / 2;
        std::ranges::nth_element(seen, median);
        return *median;
    }

    void fillView() {
        const int viewTop = scroller_ ? -mapTo(scroller_, QPoint()).y() : 0;
        const int viewBottom = viewTop + (scroller_ ? scroller_->height() : unbounded);
        // A list that is wholly out of view keeps its nearest row, for the keyboard's sake.
        const int top = std::min(viewTop - overscan, height() - 1);
        const int bottom = std::max(viewBottom + overscan, 0);

        bool changed = false;
        bool learned = false;
        std::vector<std::size_t> unwanted;
        int y = 0;
        for (std::size_t index = 0; index < heights_.size(); ++index) {
            const bool wanted = y <= bottom && y + rowHeight(index, width()) + spacing_ >= top;
            const auto row = rows_.find(index);
            if (wanted && row == rows_.end()) {
                rows_[index] = buildItem(items_, index, context_);
                changed = true;
                learned |= !heights_[index];
            } else if (!wanted && row != rows_.end() && !row->second->isAncestorOf(window()->focusWidget())) {
                unwanted.push_back(index);
            }
            y += rowHeight(index, width()) + spacing_;
        }
        // Rows go only once the new ones are placed: until then, one that seems pushed out may be in view.
        if (!changed) {
            for (const std::size_t index : unwanted)
                rows_.extract(index).mapped()->retire();
            return;
        }
        // Only for a row never seen before: a new estimate brings other rows into view, and that must end.
        if (learned)
            estimate_ = typicalHeight();
        for (const auto& [index, row] : rows_)
            row->raise();
        if (scroller_)
            scroller_->holdStill();
        invalidate();
    }

    Extent measure() override { return {.maximum = unbounded, .isAbsent = heights_.empty()}; }

    int measureHeight(int width) override {
        int height = 0;
        for (std::size_t index = 0; index < heights_.size(); ++index)
            height += rowHeight(index, width) + (index > 0 ? spacing_ : 0);
        return height;
    }

    void arrange() override {
        int y = 0;
        for (std::size_t index = 0; index < heights_.size(); ++index) {
            const int height = rowHeight(index, width());
            if (const auto row = rows_.find(index); row != rows_.end())
                row->second->place({0, y, rowWidth(*row->second, width()), height});
            y += height + spacing_;
        }
        filling_->schedule();
    }

    Context context_;
    int spacing_;
    Scroller* scroller_;
    Update* filling_;
    SharedItems items_;
    std::map<std::size_t, Element*> rows_;
    std::vector<std::optional<int>> heights_;
    int estimate_ = initialRowHeight;
};

} // namespace

View LazyRows(int spacing, Value<SharedItems> items) {
    return View([spacing, items = std::move(items)](const Context& context) {
        return new LazyColumn(context, spacing, items);
    });
}

} // namespace nelm
