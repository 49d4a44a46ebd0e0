// Where the focus was, remembered in a way that outlasts the control that had it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace nelm {

class FocusPlace {
public:
    // Before the first control of `layer`.
    explicit FocusPlace(QWidget* layer) : layer_(layer) {}

    // A control stays reached by Tab for as long as the place is its own.
    void moveTo(QWidget& control, bool byTab);
    bool reachedByTab() const { return reachedByTab_; }

    // If the control has gone or is disabled: what took its place, or else its neighbour. `onlyNew` leaves
    // out the controls that were there when the place was taken.
    QWidget* heir(bool onlyNew = false) const;
    // The control, once it can take the focus again, or else a new control that took its place.
    QWidget* owner() const;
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
    std::vector<QPointer<QWidget>> containers_; // the innermost first
    // When the control was reached. Weak, since a new control may be made where a deleted one was.
    std::vector<QPointer<QWidget>> knownStops_;
    QPoint centre_;
    bool reachedByTab_ = false;
};

} // namespace nelm
