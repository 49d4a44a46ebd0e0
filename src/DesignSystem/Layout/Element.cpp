/*
 * Caches what an element measures, places and paints it, and takes it off the screen ahead of its
 * deletion. Measurements hold until invalidate() drops them from the element up through its
 * ancestors, after which place() arranges again even at an unchanged size. Retired elements wait
 * in one shared list, which a layout-phase update empties when no action is running.
 */
#include "DesignSystem/Layout/Element.h"

#include "DesignSystem/Binding/Update.h"
#include "DesignSystem/Layout/ViewHost.h"

#include <QPointer>

namespace nelm {
namespace {

// A count, not a flag: an action that waits in a dialog can have another run inside it.
int runningActions = 0;

std::vector<QPointer<Element>>& retiredElements() {
    static std::vector<QPointer<Element>> elements;
    return elements;
}

void scheduleDeletion() {
    static Update deletion(nullptr, Update::Phase::layout, [] {
        // While an action runs the list is left as it is, and perform() schedules this again at
        // its end. The list is swapped out first, so an element retired during the deletions lands
        // in a fresh one. An element already deleted with its parent reads as null here.
        if (runningActions == 0)
            for (const auto& element : std::exchange(retiredElements(), {}))
                delete element.data();
    });
    deletion.schedule();
}

void collectTexts(const QObject& parent, QStringList& texts) {
    for (const QObject* child : parent.children()) {
        const auto* element = dynamic_cast<const Element*>(child);
        if (!element || element->semantics.hidden)
            continue;
        if (element->semantics.text.isEmpty())
            collectTexts(*element, texts);
        else
            texts.append(element->semantics.text);
    }
}

} // namespace

Element::Element(QWidget* parent) : QWidget(parent) {
    // Born disabled, it has already been announced as a bare widget, and Qt would keep that description.
    // That happens with nobody listening too.
    if (!isEnabled())
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this)));
}

const Extent& Element::extent() {
    if (!extent_)
        extent_ = measure();
    return *extent_;
}

int Element::heightFor(int width) {
    // One width is remembered: asking for 200, 300 and 200 again measures three times.
    if (!measured_ || measured_->width() != width)
        measured_ = QSize(width, measureHeight(width));
    return measured_->height();
}

void Element::place(const QRect& frame) {
    const bool resized = frame.size() != size();
    if (frame != geometry())
        setGeometry(frame);
    // The exchange comes first so that the flag is cleared on a resize too. Arranging follows
    // setGeometry() because it may read the new size.
    if (std::exchange(needsArranging_, false) || resized)
        arrange();
    if (isHidden() && !isWindow())
        show();
}

void Element::invalidate() {
    for (Element* element = this; element; element = element->parentElement()) {
        element->extent_.reset();
        element->measured_.reset();
        element->needsArranging_ = true;
        element->invalidated();
    }
}

QString Element::spokenName() const {
    if (!accessibleName().isEmpty())
        return accessibleName();
    if (!semantics.combinesChildren)
        return semantics.text;
    QStringList texts;
    collectTexts(*this, texts);
    return texts.join(", ");
}

void Element::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void Element::dropFocus() {
    if (QWidget* focused = window()->focusWidget(); focused == this || isAncestorOf(focused))
        ViewHost::of(*this).takeFocus();
}

void Element::retire() {
    // Weak pointers, since retired() or a deleted update may take other objects in the list with
    // it.
    std::vector<QPointer<QObject>> inside{this};
    for (QObject* object : findChildren<QObject*>())
        inside.emplace_back(object);
    for (const auto& object : inside) {
        if (auto* element = dynamic_cast<Element*>(object.data()))
            element->retired();
        else
            delete dynamic_cast<Update*>(object.data());
    }
    dropFocus();
    // Until it is deleted the element is still a child of its parent, and this makes
    // collectTexts() pass over it.
    semantics.hidden = true;
    hide();
    retiredElements().emplace_back(this);
    scheduleDeletion();
}

void Element::perform(const Action& action) {
    ++runningActions;
    action();
    --runningActions;
    scheduleDeletion();
}

void Element::paintEvent(QPaintEvent*) {
    double opacity = 1;
    // Child widgets paint themselves, so an ancestor's opacity has to be multiplied in: 0.5 inside
    // 0.5 paints at 0.25.
    for (const Element* element = this; element; element = element->parentElement())
        opacity *= element->ownOpacity();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    paint(painter);
}

void Element::fill(QPainter& painter, Color color, double radius) const {
    if (color.alpha == 0)
        return;
    if (radius == 0) {
        painter.fillRect(rect(), color.resolved());
        return;
    }
    radius = std::min(radius, std::min(width(), height()) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.resolved());
    painter.drawRoundedRect(rect(), radius, radius);
}

} // namespace nelm
