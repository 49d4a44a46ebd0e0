// Where the main window is.
#pragma once

#include "Models/Section.h"
#include "Models/StorageMode.h"

#include <QProperty>

namespace nelm {

class NavigationState {
public:
    explicit NavigationState(Section selection) : selection_(selection) {}

    // True from the moment a proposal sends its items to the review until the next click on the sidebar.
    bool guidedReview() const { return guidedReview_; }
    void setGuidedReview(bool guided) { guidedReview_ = guided; }

    Section selection() const { return selection_; }
    void setSelection(Section section) { selection_ = section; }

    // The view of the demonstration's storage page.
    StorageMode storageMode() const { return storageMode_; }
    void setStorageMode(StorageMode mode) { storageMode_ = mode; }

private:
    QProperty<bool> guidedReview_{false};
    QProperty<Section> selection_;
    QProperty<StorageMode> storageMode_{StorageMode::mosaic};
};

} // namespace nelm
