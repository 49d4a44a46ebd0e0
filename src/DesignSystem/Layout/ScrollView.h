// Content that scrolls when it doesn't fit.
#pragma once

#include "DesignSystem/Binding/Update.h"
#include "DesignSystem/Layout/View.h"

#include <QPointer>
#include <QScrollBar>

namespace nelm {

// Fills the height it is given. The bar lies over the content, which should leave it a margin.
View ScrollView(View content);
// As tall as its content, up to `maximumHeight`.
View ScrollView(int maximumHeight, View content);

class FocusFrame;

class Scroller : public Element {
public:
    // `gutter` is kept free for the bar while there is one.
    Scroller(const Context& context, const View& content, std::optional<int> maximumHeight, int gutter);
    // The frame may lie in a widget around this one, which outlives it.
    ~Scroller() override;

    // The nearest one around the widget, if any.
    static Scroller* around(const QWidget& widget);

    void reveal(const QWidget& descendant);
    // Framed while the keys move through it, as a control that has the focus is.
    void showFocus(bool shown);
    // Keeps what is in view where it is, whatever the pending layout does to the heights above it.
    void holdStill();
    // Grows or shrinks by as much of this as its maximum height and a useful minimum allow.
    void absorb(int spareHeight);
    // Changes whenever other content may have come into view.
    const QProperty<int>& revision() const { return revision_; }

private:
    Extent measure() override;
    int measureHeight(int width) override;
    void arrange() override;
    int topOf(const QWidget& descendant) const { return descendant.mapTo(this, QPoint()).y(); }
    QWidget* firstInView(const QWidget& parent) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    std::optional<int> maximumHeight_;
    int gutter_;
    int givenUp_ = 0;
    QProperty<int> revision_;
    Element* content_ = nullptr;
    QScrollBar* bar_ = nullptr;
    QPointer<FocusFrame> frame_; // while the keys scroll it or move through it
    QPointer<QWidget> anchor_;
    int anchorTop_ = 0;
    Update release_{nullptr, Update::Phase::settled, [this] { anchor_.clear(); }};
};

} // namespace nelm
