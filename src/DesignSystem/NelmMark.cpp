/*
 * Draws line strokes scaled to a frame, over a rounded tile if asked. Both ways out share
 * drawMark: markImage paints at once into an image of its own, while NelmMark hands a Drawing a
 * closure that paints into whatever frame it receives.
 */
#include "DesignSystem/NelmMark.h"

#include "DesignSystem/Layout/Drawing.h"

namespace nelm {

QPainterPath NelmBranch::path(const QRectF& frame) {
    // In percent of the frame.
    static constexpr std::array<QLine, 9> strokes{{
        {50, 82, 50, 18},
        {50, 62, 26, 30},
        {50, 71, 76, 26},
        {50, 44, 66, 20},
        {38, 46, 20, 44},
        {31, 37, 31, 23},
        {61, 52, 80, 48},
        {68, 39, 68, 23},
        {50, 31, 40, 20},
    }};
    // Turns percentages into frame coordinates: in a frame of 200 by 100 at the origin, the point
    // (26, 30) lands on (52, 30).
    const auto scaled = [&](QPoint point) {
        return frame.topLeft() + QPointF(frame.width() * point.x(), frame.height() * point.y()) / 100;
    };
    QPainterPath path;
    for (const QLine& stroke : strokes) {
        path.moveTo(scaled(stroke.p1()));
        path.lineTo(scaled(stroke.p2()));
    }
    return path;
}

namespace {

void drawMark(QPainter& painter, const QRectF& frame, bool tile) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (tile) {
        const double radius = frame.width() * 0.22;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::fixed(0xEDE5D8).resolved());
        painter.drawRoundedRect(frame, radius, radius);
    }
    // The tile has the same fill in both appearances, so the strokes on it are fixed too; without
    // a tile, the accent follows the appearance.
    const Color stroke = tile ? Palette::plum : Palette::accent;
    const double width = std::min(frame.width(), frame.height()) * 0.055;
    painter.strokePath(NelmBranch::path(frame),
                       QPen(stroke.resolved(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

QImage markImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the tile's rounded corners leave some of them
    // uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawMark(painter, image.rect(), true);
    return image;
}

View NelmMark(bool tile) {
    return Drawing([tile](QPainter& painter, const QRectF& frame) { drawMark(painter, frame, tile); })
        .accessibilityHidden();
}

} // namespace nelm
