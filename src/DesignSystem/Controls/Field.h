// An element around one of Qt's own input widgets, which it gives a bezel.
#pragma once

#include "DesignSystem/Layout/Context.h"
#include "DesignSystem/Layout/Element.h"

namespace nelm {

class Field : public Element {
public:
    // Takes the control over.
    Field(const Context& context, QWidget* control, Extent widths);

private:
    Extent measure() override { return widths_; }
    int measureHeight(int) override;
    void arrange() override { control_->setGeometry(rect()); }
    void paint(QPainter& painter) override;
    double ownOpacity() const override { return isEnabled() ? 1 : 0.45; }

    QWidget* control_;
    Extent widths_;
};

} // namespace nelm
