/*
 * Lays two panes side by side and puts a narrow handle over the line between them. Dragging the
 * handle reports an x in the split's coordinates, which is clamped into position_; the layout that
 * follows places both panes and the handle from that one number. The position lives in the
 * element, so a split that is built anew starts at the ideal width again.
 */
#include "DesignSystem/Layout/SplitView.h"

#include <QMouseEvent>

namespace nelm {
namespace {

constexpr int handleWidth = 7;

class Handle : public QWidget {
public:
    Handle(QWidget* parent, std::function<void(int)> dragged)
        : QWidget(parent), dragged_(std::move(dragged)) {
        setCursor(Qt::SplitHCursor);
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(handleWidth / 2, 0, 1, height(), Palette::rule.resolved());
    }
    // QWidget's own handler would ignore the press and let it go on to the parent; the empty one
    // keeps it here.
    void mousePressEvent(QMouseEvent*) override {}
    // Mapped to the parent because the handle itself moves during the drag.
    void mouseMoveEvent(QMouseEvent* event) override { dragged_(mapToParent(event->pos()).x()); }

    std::function<void(int)> dragged_;
};

class Split : public Element {
public:
    // The members are initialised in the order of their declaration, so the handle is created last
    // and lies above both panes, where it gets the mouse.
    Split(const Context& context, Extent widths, const View& sidebar, const View& detail)
        : Element(context.parent), position_(widths.ideal), sidebar_(sidebar.build(context.inside(this))),
          detail_(detail.build(context.inside(this))), handle_(new Handle(this, [this, widths](int x) {
              position_ = std::clamp(x, widths.minimum, widths.maximum);
              invalidate();
          })) {}

private:
    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    int measureHeight(int) override { return 0; }
    void arrange() override {
        sidebar_->place({0, 0, position_, height()});
        detail_->place({position_, 0, width() - position_, height()});
        // At position 240 the handle covers 237 to 243, and its line, drawn at 3, falls on 240,
        // the detail's first column.
        handle_->setGeometry(position_ - handleWidth / 2, 0, handleWidth, height());
    }

    int position_;
    Element* sidebar_;
    Element* detail_;
    Handle* handle_;
};

} // namespace

View SplitView(Extent sidebarWidths, View sidebar, View detail) {
    return View([=](const Context& context) { return new Split(context, sidebarWidths, sidebar, detail); });
}

} // namespace nelm
