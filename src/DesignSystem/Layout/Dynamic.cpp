/*
 * Holds the views whose content or size follows changing state. Repeater keeps one element per
 * item and reuses those whose items are still there, When picks between two views, and Measured
 * lets content read the size it was given.
 */
#include "DesignSystem/Layout/Dynamic.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Box.h"
#include "DesignSystem/Layout/Stack.h"

namespace nelm {
namespace {

class Repeater : public Stack {
public:
    Repeater(const Context& context, const Value<SharedItems>& source)
        : Stack(context.parent, context.flow), context_(context.inside(this)) {
        observe(this, source, [this](const SharedItems& next) { replace(next); });
    }

private:
    void replace(const SharedItems& next) {
        std::vector<Element*> former = items;
        // A null entry marks an item that still needs an element. From a, b, c to c, a, d, the
        // elements of c and a are kept, b's is retired and d's is built. Taking an element out of
        // `former` once it is claimed gives equal items one each.
        std::vector<Element*> kept(next->size());
        for (std::size_t index = 0; index < kept.size(); ++index)
            for (std::size_t old = 0; old < former.size() && !kept[index]; ++old)
                if (former[old] && next->equal(index, *shown_, old))
                    kept[index] = std::exchange(former[old], nullptr);
        shown_ = next;
        // True only for the same elements in the same order. The new list is already stored by
        // then, as the next comparison needs it.
        if (kept == items)
            return;

        for (Element* gone : former)
            if (gone)
                gone->retire();
        for (std::size_t index = 0; index < kept.size(); ++index) {
            if (!kept[index])
                kept[index] = buildItem(next, index, context_);
            // The stacking order is the order of the keyboard and of assistive technology.
            kept[index]->raise();
        }
        items = std::move(kept);
        invalidate();
    }

    Context context_;
    SharedItems shown_;
};

class Gauge : public Box {
public:
    Gauge(const Context& context, const View& content, std::shared_ptr<QProperty<QSize>> size)
        : Box(context, content), size_(std::move(size)) {
        flexibleWidth = unbounded;
    }

private:
    void arrange() override {
        *size_ = size();
        // The size is published first, so content that reads it can react before it is placed.
        Box::arrange();
    }

    std::shared_ptr<QProperty<QSize>> size_;
};

} // namespace

View Repeated(Value<SharedItems> items) {
    return View([items = std::move(items)](const Context& context) { return new Repeater(context, items); });
}

View When(Value<bool> condition, View content, View otherwise) {
    // A condition that cannot change is settled here, without anything to observe it.
    if (condition.isConstant())
        return condition() ? content : otherwise;
    return With(std::move(condition), [=](bool holds) { return holds ? content : otherwise; });
}

View Measured(std::function<View(const QProperty<QSize>&)> content) {
    return View([content = std::move(content)](const Context& context) {
        // The content refers to this property, so the Gauge shares its ownership. It reads 0 by 0
        // until the first arrangement.
        const auto size = std::make_shared<QProperty<QSize>>(QSize(0, 0));
        return new Gauge(context, content(*size), size);
    });
}

} // namespace nelm
