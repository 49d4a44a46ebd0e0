/*
 * Adjusts Qt's Fusion style through a proxy: each override handles the few cases it cares about
 * and passes the rest on to Fusion. Colours are resolved from the palette at the moment of
 * drawing, so the style itself holds no state. Scroll bars are the largest departure, with a
 * geometry of their own that the drawing code reads back. install puts the style, the font, the
 * palette and accessibility in place, in that order.
 */
#include "DesignSystem/Style.h"

#include "DesignSystem/Accessibility.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Font.h"
#include "DesignSystem/Palette.h"
#include "Models/Display.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace nelm::Style {
namespace {

// Null means that there is no symbol for the icon, and standardIcon then falls back to Fusion's
// own.
const char* symbolFor(QStyle::StandardPixmap icon) {
    switch (icon) {
    case QStyle::SP_ArrowBack: return "arrow.left";
    case QStyle::SP_ArrowForward: return "arrow.right";
    case QStyle::SP_FileDialogToParent: return "arrow.up";
    case QStyle::SP_FileDialogNewFolder: return "folder.badge.plus";
    case QStyle::SP_FileDialogListView: return "square.grid.2x2";
    case QStyle::SP_FileDialogDetailedView: return "list.bullet";
    case QStyle::SP_ComputerIcon:
    case QStyle::SP_DriveHDIcon: return "internaldrive";
    case QStyle::SP_DirIcon:
    case QStyle::SP_DirHomeIcon: return "folder";
    case QStyle::SP_FileIcon: return "doc";
    case QStyle::SP_DirLinkIcon:
    case QStyle::SP_FileLinkIcon: return "arrow.up.right";
    default: return nullptr;
    }
}

// The colours are resolved here and baked into the pixmaps, so an icon keeps the appearance in
// which it was made. standardIcon makes a new one at each request.
QIcon symbolIcon(const QString& name) {
    QIcon icon;
    for (const int pixels : {16, 32}) {
        icon.addPixmap(QPixmap::fromImage(symbolImage(name, pixels, Palette::accent.resolved())));
        // A selected row is filled with the accent, the palette's highlight, against which a
        // symbol in the normal colour would vanish.
        icon.addPixmap(QPixmap::fromImage(symbolImage(name, pixels, Palette::card.resolved())),
                       QIcon::Selected);
    }
    return icon;
}

// Fusion with more air, our own symbols, and slim scroll bars that have no arrows.
class QuietStyle : public QProxyStyle {
public:
    QuietStyle() : QProxyStyle("fusion") {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const char* symbol = symbolFor(icon);
        return symbol ? symbolIcon(symbol) : QProxyStyle::standardIcon(icon, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 0
                   : QProxyStyle::styleHint(hint, option, widget, answer);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The margin beside the text of a list's row.
        if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(widget))
            return 6;
        return metric == PM_ListViewIconSize ? 16 : QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& content,
                           const QWidget* widget) const override {
        // Fusion's size comes first and the extra room is added to it: a push button of 80 by 24
        // becomes 92 by 28.
        const QSize size = QProxyStyle::sizeFromContents(type, option, content, widget);
        switch (type) {
        case CT_MenuBarItem:
        case CT_PushButton: return size + QSize(12, 4);
        case CT_MenuItem:
        case CT_ItemViewItem: return size + QSize(8, 5);
        default: return size;
        }
    }

    // Decides where each part of a scroll bar lies. Qt finds the part under the mouse through the
    // style's geometry and drawComplexControl draws the thumb from it, so a change here moves both
    // together.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);

        constexpr int shortestThumb = 32;
        const bool vertical = bar->orientation == Qt::Vertical;
        const int length = vertical ? bar->rect.height() : bar->rect.width();
        // The whole scrolled length is the range plus one page. It is summed in 64 bits so that a
        // large range cannot overflow, and kept at 1 or more because it is a divisor.
        const qint64 total = std::max<qint64>(qint64(bar->maximum) - bar->minimum + bar->pageStep, 1);
        // The thumb takes the page's share of the bar, but at least 32 pixels and never more than
        // the bar itself. With a length of 200, a range of 0 to 900 and a page of 100, the share
        // is 20, so the thumb gets 32.
        const int thumb = std::min(
            std::max(static_cast<int>(qint64(length) * bar->pageStep / total), shortestThumb), length);
        // The thumb can travel only over the length it does not cover. In the same example that is
        // 168, so a slider position of 450 puts its start at 84.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - thumb, bar->upsideDown);
        const auto span = [&](int from, int size) {
            return vertical ? QRect(0, from, bar->rect.width(), size)
                            : QRect(from, 0, size, bar->rect.height());
        };
        // The two page areas and the thumb together cover the bar without a gap: 84, 32 and 84 of
        // the 200 pixels above. Other parts, the arrow buttons among them, get an empty rectangle.
        switch (part) {
        case SC_ScrollBarGroove: return bar->rect;
        case SC_ScrollBarSlider: return span(start, thumb);
        case SC_ScrollBarSubPage: return span(0, start);
        case SC_ScrollBarAddPage: return span(start + thumb, length - start - thumb);
        default: return {};
        }
    }

    // Fusion's outlines are a darker shade of the window, which the dark appearance swallows.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_Frame && element != PE_PanelMenu)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setPen(Palette::rule.resolved());
        painter->setBrush((element == PE_PanelMenu ? Palette::card : Palette::clear).resolved());
        // A one-pixel pen draws the right and bottom edges just outside the rectangle it is given,
        // so it is shrunk by one to keep the outline within the widget.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    // Qt's own combo box, in its file dialog, shows the path of a folder, which comes from outside.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !box)
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The option is const and belongs to the caller, so the text is replaced in a copy.
        QStyleOptionComboBox marked = *box;
        marked.currentText = Display::oneLine(box->currentText);
        QProxyStyle::drawControl(element, &marked, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // With this attribute a widget promises to paint all of its pixels and Qt does not clear
        // them beforehand, so without the fill old thumb positions would remain visible.
        if (widget && widget->testAttribute(Qt::WA_OpaquePaintEvent))
            painter->fillRect(option->rect, option->palette.base());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(
            (widget && widget->hasFocus() ? Palette::accent : Palette::secondary.opacity(0.45)).resolved());
        // Drawn three pixels inside the part that answers to the mouse, so the thumb looks slimmer
        // than the area that can be grabbed.
        painter->drawRoundedRect(
            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(3, 3, -3, -3), 3, 3);
    }
};

} // namespace

void install() {
    // The application takes ownership of the style.
    QApplication::setStyle(new QuietStyle);
    QApplication::setFont(Font::body.resolved());
    // Setting the flag to its present value changes no appearance, but it builds the control
    // palette and hands it to the application and the tooltips.
    Palette::setDark(Palette::isDark());
    Accessibility::install();
}

} // namespace nelm::Style
