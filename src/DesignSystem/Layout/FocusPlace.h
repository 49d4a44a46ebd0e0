// Where the focus was, remembered in a way that outlasts the control that had it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <unordered_set>
#include <vector>

namespace nelm {

class FocusPlace {
public:
    // Before the first control of `layer`.
    explicit FocusPlace(QWidget* layer) : layer_(layer) {}

    // A control stays reached by Tab for as long as the place is its own.
    void moveTo(QWidget& control, bool byTab);
    bool reachedByTab() const { return reachedByTab_; }

    // If the control has gone: what took its place, or else its neighbour.
    QWidget* heir() const;
    // Where Tab, or Shift+Tab, leads from here.
    QWidget* nextStop(bool forwards) const;
    // The first stop of the layer that acts, rather than scrolls or is read.
    QWidget* firstControl() const;
    // The stop that is marked as the chosen item, if any.
    QWidget* selectedItem() const;

private:
    QWidget* layer_;
    QPointer<QWidget> control_;
    QPointer<QWidget> page_;
    std::vector<QPointer<QWidget>> containers_;     // the innermost first
    std::unordered_set<const QWidget*> knownStops_; // when the control was reached
    QPoint centre_;
    bool reachedByTab_ = false;
};

} // namespace nelm
