// The widget behind every view: it says how much room it wants, and places its children.
#pragma once

#include "DesignSystem/Palette.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace nelm {

using Action = std::function<void()>;

inline constexpr int unbounded = QWIDGETSIZE_MAX;

// The widths that an element can take. Its height follows from the one it gets.
struct Extent {
    int minimum = 0;
    int ideal = 0;
    int maximum = 0;
    bool fillsHeight = false;
    bool isSpacer = false; // takes only the room that nothing else wants
    bool isAbsent = false; // takes no room, and no spacing either

    static Extent fixed(int width) { return {width, width, width}; }
};

class Element : public QWidget {
public:
    // What assistive technology is told, besides the widget's accessible name.
    struct Semantics {
        QAccessible::Role role = QAccessible::Pane;
        QString text;
        QString value;
        QString description; // else the value
        std::optional<bool> checked;
        std::optional<bool> expanded;
        bool selected = false;
        bool hidden = false;
        bool combinesChildren = false;
        Action press;
    };

    explicit Element(QWidget* parent);

    const Extent& extent();
    int heightFor(int width);
    // The distance from the top to the first line of text.
    virtual int baseline(int width) { return heightFor(width); }
    void place(const QRect& frame);
    // Says that the element's size may have changed.
    void invalidate();

    // What a label or a trait is meant for: a frame hands them on to its content.
    virtual Element& subject() { return *this; }
    Semantics semantics;
    // Its accessible name: its label, else its text, else the texts it combines.
    QString spokenName() const;

    void setOpacity(double opacity);
    // Keeps what the element's functions refer to alive as long as they are.
    void keep(std::shared_ptr<const void> state) { kept_.push_back(std::move(state)); }

    // For before it is hidden or disabled: Qt would hand the focus to the next control, and a second key
    // press would then act on that.
    void dropFocus();
    // Takes the element off the screen and stops its updates. It is deleted once no action is running.
    void retire();
    // Runs what the user asked for. An action may wait in a dialog while its screen is replaced.
    static void perform(const Action& action);

protected:
    virtual Extent measure() = 0;
    virtual int measureHeight(int width) = 0;
    virtual void arrange() {}
    virtual void paint(QPainter&) {}
    virtual void invalidated() {}
    virtual void retired() {}
    virtual double ownOpacity() const { return opacity_; }

    void paintEvent(QPaintEvent*) override;
    void fill(QPainter& painter, Color color, double radius) const;

private:
    Element* parentElement() const { return dynamic_cast<Element*>(parentWidget()); }

    std::optional<Extent> extent_;
    std::optional<QSize> measured_;
    bool needsArranging_ = true;
    double opacity_ = 1;
    std::vector<std::shared_ptr<const void>> kept_;
};

} // namespace nelm
