/*
 * Makes a list a single stop for Tab, within which the arrow, Home, End and page keys move from
 * item to item. An item hands its key presses to the nearest list above it, which picks the next
 * item and moves the focus there. The item's focus event then reports back through makeCurrent(),
 * so a click and a key press leave the same record. The list, not the item, paints the mark, as it
 * reaches beyond the item's own bounds.
 */
#include "DesignSystem/Layout/ListBox.h"

#include "DesignSystem/Layout/Box.h"
#include "DesignSystem/Layout/ScrollView.h"
#include "DesignSystem/Layout/ViewHost.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QPointer>

namespace nelm {
namespace {

// How far the mark of the current item reaches into the spacing around it.
constexpr int markOverhang = 4;
constexpr double markRadius = 4;

class List;

class Item : public Box {
public:
    Item(const Context& context, const View& content) : Box(context, content) {
        semantics.role = QAccessible::ListItem;
        semantics.combinesChildren = true;
        setFocusPolicy(Qt::ClickFocus);
    }

    Element& subject() override { return *this; }
    // An item focused by a click has the focus but no mark.
    bool marked() const { return hasFocus() && reachedByKeyboard_; }

private:
    List* list() const;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool reachedByKeyboard_ = false;
};

class List : public Box {
public:
    List(const Context& context, const View& content) : Box(context, content) {
        semantics.role = QAccessible::List;
        if (const std::vector<Item*> found = items(); !found.empty())
            makeCurrent(*found.front());
    }

    Element& subject() override { return *this; }

    // The one item that Tab reaches.
    void makeCurrent(Item& item) {
        // The former item gives up its Tab stop but can still be clicked. The pointer is weak, so
        // a deleted item reads as null here.
        if (current_ && current_ != &item)
            current_->setFocusPolicy(Qt::ClickFocus);
        current_ = &item;
        item.setFocusPolicy(Qt::StrongFocus);
        update();
    }

    // Returns false for a key it has no use for, so that the caller can pass the event on. At
    // either end the key still counts as handled: with five items, Down on index 4 stays at 4.
    bool move(Item& from, int key) {
        const std::vector<Item*> found = items();
        const auto last = std::ssize(found) - 1;
        const auto index = std::ranges::find(found, &from) - found.begin();
        // An item that isn't found, such as one hidden by its semantics, has an index equal to the
        // count, one past the last.
        if (index > last)
            return false;
        const auto next = key == Qt::Key_Home       ? 0
                          : key == Qt::Key_End      ? last
                          : key == Qt::Key_Up       ? std::max<std::ptrdiff_t>(index - 1, 0)
                          : key == Qt::Key_Down     ? std::min(index + 1, last)
                          : key == Qt::Key_PageUp   ? pageFrom(found, index, -1)
                          : key == Qt::Key_PageDown ? pageFrom(found, index, 1)
                                                    : -1;
        if (next < 0)
            return false;
        makeCurrent(*found[next]);
        // The Tab reason is what makes focusInEvent() treat the item as reached by keyboard, and
        // so mark it.
        ViewHost::of(*this).focus(*found[next], Qt::TabFocusReason);
        return true;
    }

private:
    // In reading order. Qt's own search can't tell them apart from other widgets.
    std::vector<Item*> items() const {
        std::vector<Item*> found;
        // Retired items are marked hidden but remain children until they are deleted, so they have
        // to be left out.
        for (QWidget* widget : findChildren<QWidget*>())
            if (auto* item = dynamic_cast<Item*>(widget); item && !item->semantics.hidden)
                found.push_back(item);
        return found;
    }

    // The farthest item that way which starts less than the visible height away, and at least the next one,
    // so that the current item goes by a page, as the view would.
    std::ptrdiff_t pageFrom(const std::vector<Item*>& found, std::ptrdiff_t index, int direction) const {
        // With items 40 apart and 100 visible, a page down from index 0 passes tops at 40 and 80,
        // stops at 120 and returns 2. If the very next item starts 150 away, it is still taken. At
        // the end of the list the loop doesn't run and the index comes back unchanged.
        const int page = visibleRegion().boundingRect().height();
        const int top = topOf(*found[index]);
        auto next = index;
        for (auto step = index + direction; step >= 0 && step < std::ssize(found); step += direction) {
            if (next != index && std::abs(topOf(*found[step]) - top) >= page)
                break;
            next = step;
        }
        return next;
    }

    int topOf(const QWidget& item) const { return item.mapTo(this, QPoint()).y(); }

    void paint(QPainter& painter) override {
        Box::paint(painter);
        if (!current_ || !current_->marked())
            return;
        const QRect item(current_->mapTo(this, QPoint()), current_->size());
        // As wide as the list, whatever the item's width: an item at 40 that is 20 high gets a
        // band from 36 to 64.
        const QRect band(0, item.top() - markOverhang, width(), item.height() + 2 * markOverhang);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::wash.resolved());
        painter.drawRoundedRect(band, markRadius, markRadius);
        // The band alone hardly differs from the sheet, so it is ringed as a control with the focus is, save
        // for the straight of its leading side, where the texts begin.
        const QRectF ring = QRectF(band).adjusted(0.75, 0.75, -0.75, -0.75);
        const double diameter = 2 * markRadius;
        // Starts on the left edge below the top corner and runs clockwise, as negative sweeps do
        // in Qt. arcTo() joins the corners with straight lines, and leaving the path unclosed
        // keeps the left side open.
        QPainterPath outline(QPointF(ring.left(), ring.top() + markRadius));
        outline.arcTo(QRectF(ring.left(), ring.top(), diameter, diameter), 180, -90);
        outline.arcTo(QRectF(ring.right() - diameter, ring.top(), diameter, diameter), 90, -90);
        outline.arcTo(QRectF(ring.right() - diameter, ring.bottom() - diameter, diameter, diameter), 0, -90);
        outline.arcTo(QRectF(ring.left(), ring.bottom() - diameter, diameter, diameter), 270, -90);
        // Half of this pen's width is the 0.75 by which the ring is inset, so the stroke stays
        // within the band.
        painter.setPen(QPen(Palette::accent.resolved(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }

    QPointer<Item> current_;
};

List* Item::list() const {
    // The nearest list wins when lists are nested. Outside a list this gives null, which the
    // callers check for.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* list = dynamic_cast<List*>(above))
            return list;
    return nullptr;
}

void Item::keyPressEvent(QKeyEvent* event) {
    // An ignored key press goes on to the parent widget, so keys with a modifier and those the
    // list doesn't use can still act further up.
    if (event->modifiers() != Qt::NoModifier || !list() || !list()->move(*this, event->key()))
        event->ignore();
}

void Item::focusInEvent(QFocusEvent* event) {
    // Other reasons, such as the window becoming active again, leave the flag alone, so the mark
    // comes back as it was.
    if (event->reason() == Qt::MouseFocusReason)
        reachedByKeyboard_ = false;
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
             event->reason() == Qt::ShortcutFocusReason)
        reachedByKeyboard_ = true;
    // Besides recording the item, this repaints the list, which a mark that appears or goes
    // depends on.
    if (List* around = list())
        around->makeCurrent(*this);
    if (Scroller* scroller = Scroller::around(*this); scroller && reachedByKeyboard_)
        scroller->showFocus(true);
}

void Item::focusOutEvent(QFocusEvent*) {
    // The mark is on the list's surface, so the list has to repaint. The item stays current, and
    // Tab comes back to it.
    if (List* around = list())
        around->update();
    if (Scroller* scroller = Scroller::around(*this))
        scroller->showFocus(false);
}

} // namespace

View ListBox(View content) {
    return View(
        [content = std::move(content)](const Context& context) { return new List(context, content); });
}

View ListItem(View content) {
    return View(
        [content = std::move(content)](const Context& context) { return new Item(context, content); });
}

} // namespace nelm
