#include "DesignSystem/Style.h"

#include "DesignSystem/Accessibility.h"
#include "DesignSystem/Font.h"
#include "DesignSystem/Palette.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace nelm::Style {
namespace {

// Fusion with slim scroll bars that have no arrows.
class QuietStyle : public QProxyStyle {
public:
    QuietStyle() : QProxyStyle("fusion") {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);

        constexpr int shortestThumb = 32;
        const bool vertical = bar->orientation == Qt::Vertical;
        const int length = vertical ? bar->rect.height() : bar->rect.width();
        const qint64 total = std::max<qint64>(qint64(bar->maximum) - bar->minimum + bar->pageStep, 1);
        const int thumb = std::min(
            std::max(static_cast<int>(qint64(length) * bar->pageStep / total), shortestThumb), length);
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - thumb, bar->upsideDown);
        const auto span = [&](int from, int size) {
            return vertical ? QRect(0, from, bar->rect.width(), size)
                            : QRect(from, 0, size, bar->rect.height());
        };
        switch (part) {
        case SC_ScrollBarGroove: return bar->rect;
        case SC_ScrollBarSlider: return span(start, thumb);
        case SC_ScrollBarSubPage: return span(0, start);
        case SC_ScrollBarAddPage: return span(start + thumb, length - start - thumb);
        default: return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (widget && widget->testAttribute(Qt::WA_OpaquePaintEvent))
            painter->fillRect(option->rect, option->palette.base());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(
            (widget && widget->hasFocus() ? Palette::accent : Palette::secondary.opacity(0.45)).resolved());
        painter->drawRoundedRect(
            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(3, 3, -3, -3), 3, 3);
    }
};

} // namespace

void install() {
    QApplication::setStyle(new QuietStyle);
    QApplication::setFont(Font::body.resolved());
    Palette::setDark(Palette::isDark());
    Accessibility::install();
}

} // namespace nelm::Style
