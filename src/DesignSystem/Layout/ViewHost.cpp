#include "DesignSystem/Layout/ViewHost.h"

#include "DesignSystem/Layout/ScrollView.h"

#include <QKeyEvent>

namespace nelm {

ViewHost::ViewHost(const View& content, QWidget* parent) : Element(parent) {
    semantics.role = QAccessible::Client;
    // The focus rests here until the content is in place, so that a window opens with no control highlighted.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    Element* element = content.fillWidth().build(Context{.parent = this});
    // The content may have opened a sheet while it was being built.
    element->setEnabled(layers_.empty());
    element->lower();
    layers_.insert(layers_.begin(), {.element = element, .entered = true});
}

ViewHost& ViewHost::of(const QWidget& widget) {
    QWidget* parent = widget.parentWidget();
    auto* host = dynamic_cast<ViewHost*>(parent);
    return host ? *host : of(*parent);
}

Element* ViewHost::addLayer(const View& content, Action dismiss) {
    const QPointer<QWidget> formerFocus = window()->focusWidget();
    takeFocus();
    for (const Layer& below : layers_)
        below.element->setEnabled(false);
    Element* element = content.build(Context{.parent = this});
    layers_.push_back({.element = element, .dismiss = std::move(dismiss), .formerFocus = formerFocus});
    layersChanged();
    return element;
}

void ViewHost::removeLayer(Element* element) {
    const auto found = std::ranges::find(layers_, element, &Layer::element);
    const QPointer<QWidget> formerFocus = found->formerFocus;
    layers_.erase(found);
    element->retire();
    layers_.back().element->setEnabled(true);
    (formerFocus && formerFocus->isEnabled() && formerFocus->isVisible() ? formerFocus.data() : this)
        ->setFocus();
    layersChanged();
}

void ViewHost::layersChanged() {
    showsAlert_ = layers_.back().element->semantics.role == QAccessible::AlertMessage;
    invalidate();
    handOver_.schedule();
}

void ViewHost::takeFocus() {
    resting_ = nullptr;
    notePlace();
    setFocus();
    handOver_.schedule();
}

void ViewHost::notePlace() {
    QWidget* focused = window()->focusWidget();
    for (Layer& layer : layers_)
        if (focused && focused != layer.element && layer.element->isAncestorOf(focused))
            layer.place.moveTo(*focused, false);
}

// A sheet or an alert is entered at its first control, so that a screen reader has something to announce.
// It is marked as reached by Tab, because a key now acts on it.
// Only in plain sight, or a key would act on a control that nobody chose: otherwise the heir waits for Tab.
// A place never leaves its layer, so the focus cannot land on an alert's buttons.
void ViewHost::handOverFocus() {
    Layer& top = layers_.back();
    if (!std::exchange(top.entered, true)) {
        if (QWidget* first = top.place.firstControl())
            focus(*first, Qt::TabFocusReason);
        return;
    }
    QWidget* focused = window()->focusWidget();
    const bool resting = focused && focused == resting_;
    if (focused != this && !resting)
        return;
    // While the focus rests, the place stays the user's. On the chosen item they may stay, until a new
    // control takes the place. A sheet's own focus shows nobody where they are, so there the control itself
    // takes it back as soon as it can.
    QWidget* heir = !top.place.reachedByTab() ? nullptr
                    : !resting                ? top.place.heir()
                    : focused == top.element  ? top.place.owner()
                                              : top.place.heir(true);
    if (heir && !heir->visibleRegion().isEmpty()) {
        resting_ = nullptr;
        top.place.moveTo(*heir, true);
        heir->setFocus(Qt::TabFocusReason);
    } else {
        rest();
    }
}

// On the chosen item while no control has the focus, as when a window opens, so that a screen reader names
// where the user is; in a sheet, which has none, on the sheet. Without a ring, and with the place left where
// it was, so that Tab goes on from there.
void ViewHost::rest() {
    const Layer& top = layers_.back();
    QWidget* item = top.place.selectedItem();
    QWidget* where = item && item->isVisible() ? item : layers_.size() > 1 ? top.element : this;
    where->setFocus(Qt::OtherFocusReason);
    resting_ = where;
}

void ViewHost::focusSelected() {
    Update::flush();
    if (QWidget* item = layers_.back().place.selectedItem())
        focus(*item, Qt::ShortcutFocusReason);
}

void ViewHost::focus(QWidget& stop, Qt::FocusReason reason) {
    resting_ = nullptr;
    layers_.back().place.moveTo(stop, true);
    stop.setFocus(reason);
    for (Scroller* scroller = Scroller::around(stop); scroller; scroller = Scroller::around(*scroller))
        scroller->reveal(stop);
}

void ViewHost::arrange() {
    for (const Layer& layer : layers_)
        layer.element->place(rect());
    if (!window()->focusWidget())
        setFocus();
    if (QWidget* focused = window()->focusWidget(); focused == this || focused == resting_)
        handOver_.schedule();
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

bool ViewHost::focusNextPrevChild(bool next) {
    notePlace();
    FocusPlace& place = layers_.back().place;
    if (QWidget* target = place.nextStop(next))
        focus(*target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace nelm
