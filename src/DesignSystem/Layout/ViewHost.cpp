#include "DesignSystem/Layout/ViewHost.h"

#include "DesignSystem/Layout/ScrollView.h"

#include <QKeyEvent>

namespace nelm {

ViewHost::ViewHost(const View& content, QWidget* parent) : Element(parent) {
    semantics.role = QAccessible::Client;
    // The focus rests here while no control has it, so that a window opens with none highlighted.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    Element* element = content.fillWidth().build(Context{.parent = this});
    // The content may have opened a sheet while it was being built.
    element->setEnabled(layers_.empty());
    element->lower();
    layers_.insert(layers_.begin(), {element});
}

ViewHost& ViewHost::of(const QWidget& widget) {
    QWidget* parent = widget.parentWidget();
    auto* host = dynamic_cast<ViewHost*>(parent);
    return host ? *host : of(*parent);
}

Element* ViewHost::addLayer(const View& content, Action dismiss) {
    Layer layer{nullptr, std::move(dismiss), window()->focusWidget()};
    setFocus();
    for (const Layer& below : layers_)
        below.element->setEnabled(false);
    layer.element = content.build(Context{.parent = this});
    layers_.push_back(layer);
    invalidate();
    return layer.element;
}

void ViewHost::removeLayer(Element* element) {
    const auto found = std::ranges::find(layers_, element, &Layer::element);
    const QPointer<QWidget> formerFocus = found->formerFocus;
    layers_.erase(found);
    element->retire();
    layers_.back().element->setEnabled(true);
    (formerFocus && formerFocus->isEnabled() && formerFocus->isVisible() ? formerFocus.data() : this)
        ->setFocus();
}

void ViewHost::arrange() {
    for (const Layer& layer : layers_)
        layer.element->place(rect());
    if (!window()->focusWidget())
        setFocus();
}

void ViewHost::resizeEvent(QResizeEvent*) {
    // At once, and with whatever depends on the new size: the window is painted right after this.
    layout_.schedule();
    Update::flush();
}

void ViewHost::keyPressEvent(QKeyEvent* event) {
    if (const Action dismiss = layers_.back().dismiss; dismiss && event->matches(QKeySequence::Cancel))
        perform(dismiss);
    else
        event->ignore();
}

// Qt's own order is that of creation, which content that comes and goes would scramble.
bool ViewHost::focusNextPrevChild(bool next) {
    auto stops = layers_.back().element->findChildren<QWidget*>();
    stops.removeIf([this](const QWidget* widget) {
        return !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
               widget->window() != window() || widget->size().isEmpty();
    });
    if (stops.isEmpty())
        return true;
    if (!next)
        std::ranges::reverse(stops);
    // A control that was disabled for a while has lost the focus, but not its place.
    QWidget* current = window()->focusWidget() == this ? lastStop_.data() : window()->focusWidget();
    QWidget* target = stops[(stops.indexOf(current) + 1) % stops.size()];
    lastStop_ = target;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (Scroller* scroller = Scroller::around(*target); scroller; scroller = Scroller::around(*scroller))
        scroller->reveal(*target);
    return true;
}

} // namespace nelm
