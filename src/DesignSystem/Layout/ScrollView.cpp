/*
 * Pairs one content element with a vertical bar whose value is the scroll offset. Layout passes
 * through measure and measureHeight to arrange, which sets the bar's range and places the content.
 * Between layouts the wheel, the keys and reveal change the bar's value, and the valueChanged
 * handler moves the content to match. A caller that is about to change heights calls holdStill
 * first, so that arrange can put the noted anchor back where it was.
 */
#include "DesignSystem/Layout/ScrollView.h"

#include "DesignSystem/Palette.h"

#include <QKeyEvent>
#include <QPainter>

namespace nelm {
namespace {

constexpr int barWidth = 12;
constexpr int lineStep = 28;
constexpr int revealMargin = 40;
constexpr int shortestList = 130;

// Looks at the focus policy alone, so a control that is hidden or disabled for now counts too.
// StrongFocus includes the TabFocus bit, ClickFocus doesn't.
bool holdsControl(const QWidget& widget) {
    for (const QObject* child : widget.children())
        if (const auto* inner = qobject_cast<const QWidget*>(child);
            inner && ((inner->focusPolicy() & Qt::TabFocus) || holdsControl(*inner)))
            return true;
    return false;
}

QString nameAround(const QWidget& widget) {
    for (const QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (!above->accessibleName().isEmpty())
            return above->accessibleName();
    return {};
}

} // namespace

// Drawn around a scroller while its bar has the keyboard's focus: the thumb alone is too small a sign of what
// the keys now scroll. It lies outside the scroller, so as to cover none of the content, in the nearest
// widget around it that has room for it.
class FocusFrame : public QWidget {
public:
    static constexpr int margin = 4;

    explicit FocusFrame(QWidget& scroller) : QWidget(scroller.parentWidget()), scroller_(scroller) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        follow();
    }

    // Starts again from the scroller's own parent each time, so the frame can also return to a
    // nearer widget. Each step outwards translates the rectangle into the next widget's
    // coordinates; the walk ends at the window even if the frame doesn't fit there.
    void follow() {
        QWidget* room = scroller_.parentWidget();
        QRect wanted = scroller_.geometry().adjusted(-margin, -margin, margin, margin);
        for (; room->parentWidget() && !room->rect().contains(wanted); room = room->parentWidget())
            wanted.translate(room->pos());
        // setParent hides a widget, so show below is needed after a move as well as for a new
        // frame.
        if (room != parentWidget())
            setParent(room);
        setGeometry(wanted);
        raise();
        show();
    }

private:
    void paintEvent(QPaintEvent*) override {
        constexpr double radius = 6;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::accent.resolved(), 1.5));
        // The inset is half the pen's width of 1.5, which keeps the whole stroke inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }

    QWidget& scroller_;
};

Scroller::Scroller(const Context& context, const View& content, std::optional<int> maximumHeight, int gutter)
    : Element(context.parent), maximumHeight_(maximumHeight), gutter_(gutter) {
    content_ = content.build(context.inside(this));
    // Created after the content, because later siblings are stacked on top.
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setSingleStep(lineStep);
    bar_->setContextMenuPolicy(Qt::NoContextMenu);
    bar_->setAttribute(Qt::WA_OpaquePaintEvent, false);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->installEventFilter(this);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int offset) {
        content_->move(0, -offset);
        revision_ = revision_ + 1;
    });
}

Scroller::~Scroller() {
    delete frame_.data();
}

// The search starts at the parent, so passing a scroller gives the next one out, which lets a
// caller walk through nested scrollers.
Scroller* Scroller::around(const QWidget& widget) {
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroller = dynamic_cast<Scroller*>(parent))
            return scroller;
    return nullptr;
}

void Scroller::reveal(const QWidget& descendant) {
    if (!content_->isAncestorOf(&descendant))
        return;
    const int top = descendant.mapTo(content_, QPoint()).y();
    // The least offset that shows the bottom with its margin; top - revealMargin is the greatest
    // that shows the top. In a view 400 high, an item at 500 that is 30 high allows 170 to 460:
    // offset 0 becomes 170, 600 becomes 460, and 300 stays. For an item too tall for both, the top
    // wins.
    const int lowest = top + descendant.height() + revealMargin - height();
    bar_->setValue(std::min(std::max(bar_->value(), lowest), top - revealMargin));
}

// The first thing that starts in view, or in the page that a step up has just left.
QWidget* Scroller::firstInView(const QWidget& parent) const {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int top = topOf(*child);
        if (!child->isVisible() || top + child->height() <= 0 || top >= 2 * height())
            continue;
        // A child that starts above the view but reaches into it is searched for a part that
        // starts inside; if it has none, the next sibling is tried.
        if (QWidget* found = top >= 0 ? child : firstInView(*child))
            return found;
    }
    return nullptr;
}

// Must run before the layout, while the old positions can still be read. Repeated calls keep the
// first visible anchor and its top, so several changes are corrected together.
void Scroller::holdStill() {
    if (anchor_ && anchor_->isVisible())
        return;
    anchor_ = firstInView(*content_);
    anchorTop_ = anchor_ ? topOf(*anchor_) : 0;
    release_.schedule();
}

void Scroller::absorb(int spareHeight) {
    // Negative spare height raises what is given up: with 50 given up, -30 makes it 80 and +100
    // makes it 0. Without a maximum height the upper limit is 0, so nothing is ever given up.
    const int givenUp = std::clamp(givenUp_ - spareHeight, 0, maximumHeight_.value_or(0));
    if (std::exchange(givenUp_, givenUp) != givenUp)
        invalidate();
}

Extent Scroller::measure() {
    const Extent& content = content_->extent();
    return {.ideal = content.ideal,
            .maximum = unbounded,
            .fillsHeight = !maximumHeight_,
            .isAbsent = maximumHeight_ && content.isAbsent};
}

int Scroller::measureHeight(int width) {
    const int natural = maximumHeight_ ? std::min(content_->heightFor(width), *maximumHeight_) : 0;
    // With 300 natural and 200 given up the result is 130, not 100. A list of 80 stays at 80, as
    // it is already below the minimum.
    return std::max(natural - givenUp_, std::min(natural, shortestList));
}

void Scroller::arrange() {
    const bool overflows = content_->heightFor(width()) > height();
    const int contentWidth = width() - (overflows ? gutter_ : 0);
    const int contentHeight = std::max(content_->heightFor(contentWidth), height());
    bar_->setRange(0, contentHeight - height());
    bar_->setPageStep(height());
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    bar_->setVisible(overflows);
    // Tab goes through the controls and scrolls to each. Content that has none is scrolled by its bar,
    // which is then a stop of its own and bears the name of what it lies in.
    const bool isStop = overflows && !holdsControl(*content_);
    bar_->setFocusPolicy(isStop ? Qt::TabFocus : Qt::NoFocus);
    bar_->setAccessibleName(isStop ? nameAround(*this) : QString());
    content_->place({0, -bar_->value(), contentWidth, contentHeight});
    if (frame_)
        frame_->follow();
    // Needs the content placed at its new height and the range set, or the value would be clamped
    // to the old one. If 60 was added above an anchor noted at 20, it is now at 80 and the offset
    // grows by 60.
    if (anchor_)
        bar_->setValue(bar_->value() + topOf(*anchor_) - anchorTop_);
    revision_ = revision_ + 1;
}

void Scroller::showFocus(bool shown) {
    if (shown && !frame_)
        frame_ = new FocusFrame(*this);
    else if (!shown)
        delete frame_.data();
}

bool Scroller::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showFocus(event->type() == QEvent::FocusIn);
    return Element::eventFilter(watched, event);
}

// Calls event directly because sendEvent would pass an unaccepted wheel event on to the bar's
// parent, which is this scroller, and so back here.
void Scroller::wheelEvent(QWheelEvent* event) {
    // What the bar leaves unaccepted, at either end, goes on to the scroller around this one.
    static_cast<QObject*>(bar_)->event(event);
}

void Scroller::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up: return bar_->triggerAction(QScrollBar::SliderSingleStepSub);
    case Qt::Key_Down: return bar_->triggerAction(QScrollBar::SliderSingleStepAdd);
    case Qt::Key_PageUp: return bar_->triggerAction(QScrollBar::SliderPageStepSub);
    case Qt::Key_PageDown: return bar_->triggerAction(QScrollBar::SliderPageStepAdd);
    default: event->ignore();
    }
}

View ScrollView(View content) {
    return View([content = std::move(content)](const Context& context) {
        return new Scroller(context, content, std::nullopt, 0);
    });
}

View ScrollView(int maximumHeight, View content) {
    return View([maximumHeight, content = std::move(content)](const Context& context) {
        return new Scroller(context, content, maximumHeight, barWidth + 4);
    });
}

} // namespace nelm
