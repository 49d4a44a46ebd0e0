#include "DesignSystem/Layout/FocusPlace.h"

#include "DesignSystem/Layout/ScrollView.h"

#include <functional>

namespace nelm {
namespace {

bool isShown(const QWidget* widget) {
    return widget && widget->isVisible();
}

// What Tab stops at, while it is enabled.
bool isControl(const QWidget* widget, const QWidget* layer) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
           widget->window() == layer->window() && !widget->size().isEmpty();
}

bool isStop(const QWidget* widget, const QWidget* layer) {
    return isControl(widget, layer) && widget->isEnabled();
}

int distance(const QWidget& widget, QPoint inWindow) {
    const QPoint point = widget.mapFrom(widget.window(), inWindow);
    const QPoint nearest(std::clamp(point.x(), 0, widget.width()), std::clamp(point.y(), 0, widget.height()));
    return (point - nearest).manhattanLength();
}

QWidget* firstStop(const QWidget* layer, const std::function<bool(const QWidget&)>& wanted) {
    const auto widgets = layer->findChildren<QWidget*>();
    const auto stop = std::ranges::find_if(
        widgets, [&](const QWidget* widget) { return isStop(widget, layer) && wanted(*widget); });
    return stop == widgets.end() ? nullptr : *stop;
}

} // namespace

void FocusPlace::moveTo(QWidget& control, bool byTab) {
    reachedByTab_ = byTab || (reachedByTab_ && control_ == &control);
    if (control_ != &control) {
        const auto widgets = layer_->findChildren<QWidget*>();
        knownStops_.clear();
        for (QWidget* widget : widgets)
            if (isStop(widget, layer_))
                knownStops_.emplace_back(widget);
    }
    control_ = &control;
    page_ = Scroller::around(control);
    centre_ = control.mapTo(control.window(), control.rect().center());
    containers_.clear();
    for (QWidget* inner = &control; inner != layer_; inner = inner->parentWidget())
        containers_.emplace_back(inner->parentWidget());
}

QWidget* FocusPlace::heir(bool onlyNew) const {
    if (isShown(control_) && control_->isEnabled())
        return nullptr;
    // A control disabled or gone keeps its place, unless a new one beside it takes it, such as the one that
    // stops what it has just started: the next key press then acts on what the user sees. Beside it are its
    // nearest neighbours, enabled or not, so that what the work brings up elsewhere on the page, its
    // progress's Cancel·la or its results, never takes the place and leads the focus away with it.
    const bool disabledInPlace = isShown(control_);
    // Another page is entered at the chosen item, as its shortcut leaves the focus, or else at its start.
    const bool anotherPage = !disabledInPlace && !isShown(page_);
    for (const QWidget* container : containers_) {
        auto stops = container ? container->findChildren<QWidget*>() : QWidgetList();
        stops.removeIf(
            [this](const QWidget* widget) { return widget == control_ || !isControl(widget, layer_); });
        if (stops.isEmpty())
            continue;
        if (QWidget* item = anotherPage ? selectedItem() : nullptr)
            return item;
        stops.removeIf([this, onlyNew = onlyNew || disabledInPlace](const QWidget* widget) {
            return !widget->isEnabled() || (onlyNew && std::ranges::count(knownStops_, widget) > 0);
        });
        if (stops.isEmpty())
            return nullptr;
        if (anotherPage)
            return stops.first();
        return std::ranges::min(stops, {}, [this](const QWidget* stop) { return distance(*stop, centre_); });
    }
    return nullptr;
}

QWidget* FocusPlace::owner() const {
    return isShown(control_) && control_->isEnabled() ? control_.data() : heir(true);
}

// Qt's own order is that of creation, which content that comes and goes would scramble.
QWidget* FocusPlace::nextStop(bool forwards) const {
    if (QWidget* replacement = heir())
        return replacement;
    auto widgets = layer_->findChildren<QWidget*>();
    if (!forwards)
        std::ranges::reverse(widgets);
    std::rotate(widgets.begin(), widgets.begin() + widgets.indexOf(control_.data()) + 1, widgets.end());
    const auto stop =
        std::ranges::find_if(widgets, [this](const QWidget* widget) { return isStop(widget, layer_); });
    return stop == widgets.end() ? nullptr : *stop;
}

QWidget* FocusPlace::firstControl() const {
    return firstStop(layer_, [](const QWidget& widget) {
        const auto* element = dynamic_cast<const Element*>(&widget);
        return !qobject_cast<const QScrollBar*>(&widget) &&
               !(element && element->semantics.role == QAccessible::ListItem);
    });
}

QWidget* FocusPlace::selectedItem() const {
    return firstStop(layer_, [](const QWidget& widget) {
        const auto* element = dynamic_cast<const Element*>(&widget);
        return element && element->semantics.selected;
    });
}

} // namespace nelm
