/*
 * Gives a Qt input widget a row 28 high and a rounded bezel, whose border turns thicker and
 * accent-coloured while the control has the focus.
 */
#include "DesignSystem/Controls/Field.h"

namespace nelm {

Field::Field(const Context& context, QWidget* control, Extent widths)
    : Element(context.parent), control_(control), widths_(widths) {
    control->setParent(this);
    control->setFont(Font::body.resolved());
}

int Field::measureHeight(int) {
    return 28;
}

void Field::paint(QPainter& painter) {
    painter.setBrush(Palette::card.resolved());
    painter.setPen(control_->hasFocus() ? QPen(Palette::accent.resolved(), 1.5)
                                        : QPen(Palette::secondary.opacity(0.4).resolved(), 1));
    // Half the pen's width keeps the stroke inside the element: 0.75 for 1.5.
    const double inset = painter.pen().widthF() / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 5, 5);
}

} // namespace nelm
