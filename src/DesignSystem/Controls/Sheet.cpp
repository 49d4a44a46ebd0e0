/*
 * Presents sheets and alerts as layers above the window's content. A Presenter sits in the owning
 * screen without taking up room and watches the isPresented binding: true adds a layer through the
 * ViewHost, false removes it. The layer is a Scrim, which dims the window and centres a scrolling
 * panel. Buttons in an alert close it by writing to the binding, so the binding decides and the
 * layer follows.
 */
#include "DesignSystem/Controls/Sheet.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Controls/Button.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/ScrollView.h"
#include "DesignSystem/Layout/Stack.h"
#include "DesignSystem/Layout/ViewHost.h"
#include "Models/Localized.h"

namespace nelm {
namespace {

constexpr int windowMargin = 16;
constexpr int alertWidth = 440;

// Dims the window and holds the panel in its middle.
class Scrim : public Element {
public:
    Scrim(const Context& context, int panelWidth, const View& content)
        : Element(context.parent), panelWidth_(panelWidth),
          panel_(new Scroller(context.inside(this), content.fillWidth(), unbounded, 0)) {}

private:
    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    int measureHeight(int) override { return 0; }

    void arrange() override {
        // The margin is kept on both sides: in a window 400 wide a panel of 440 shrinks to 368.
        const int panelWidth = std::min(panelWidth_, width() - 2 * windowMargin);
        const int room = height() - 2 * windowMargin;
        // In a short window a list gives way first, so that the buttons below it stay in view.
        for (QWidget* inner : panel_->findChildren<QWidget*>())
            if (auto* list = dynamic_cast<Scroller*>(inner))
                list->absorb(room - panel_->heightFor(panelWidth));
        // What the lists can't give up is cut here, and the panel, being a Scroller itself,
        // scrolls the rest.
        const int panelHeight = std::min(panel_->heightFor(panelWidth), room);
        panel_->place({(width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight});
        // paint() draws the frame around the panel's geometry, so a moved panel needs the scrim
        // drawn anew.
        update();
    }

    void paint(QPainter& painter) override {
        fill(painter, Palette::adaptive(Palette::graphite.light, 0x000000).opacity(0.45), 0);
        painter.setPen(Palette::rule.resolved());
        painter.setBrush(Palette::background.resolved());
        painter.drawRoundedRect(QRectF(panel_->geometry()).adjusted(-1.5, -1.5, 1.5, 1.5), 8, 8);
    }

    int panelWidth_;
    Element* panel_;
};

// Stands for a layer in the screen that owns it, and takes the layer along when it goes.
class Presenter : public Element {
public:
    Presenter(Element* parent, const Binding<bool>& isPresented, const View& content) : Element(parent) {
        // The callback given to the layer writes false to the binding and doesn't remove the layer
        // itself. Removal then comes back through this observer, and the owner's state can't
        // disagree with the screen.
        observe(this, isPresented.get, [this, content, present = isPresented.set](bool presented) {
            if (presented)
                layer_ = ViewHost::of(*this).addLayer(content, [present] { present(false); });
            else
                retired();
        });
    }

private:
    Extent measure() override { return {.isAbsent = true}; }
    int measureHeight(int) override { return 0; }
    // Runs whenever the observer reports false, even before there was a layer, and can run again
    // when the element goes. The exchange empties layer_ before the removal, so a repeated call
    // does nothing.
    void retired() override {
        if (layer_)
            ViewHost::of(*this).removeLayer(std::exchange(layer_, nullptr));
    }

    Element* layer_ = nullptr;
};

View presented(QAccessible::Role role, const QString& name, const Binding<bool>& isPresented, int width,
               const View& content) {
    // This view carries the role and the name, and is built when the Presenter adds it as a layer.
    // The caller gets the Presenter in its place, so a closed sheet costs no widgets for its
    // content.
    const View layer = View([=](const Context& context) { return new Scrim(context, width, content); })
                           .accessibilityRole(role)
                           .accessibilityLabel(name);
    return View([=](const Context& context) { return new Presenter(context.parent, isPresented, layer); });
}

} // namespace

View Sheet(const QString& name, Binding<bool> isPresented, int width, View content) {
    return presented(QAccessible::Dialog, name, isPresented, width, content);
}

View Alert(Binding<bool> isPresented, AlertContent content) {
    const auto close = [isPresented] { isPresented.set(false); };
    // Closes before it acts, so that an action which presents something through the same binding
    // isn't undone by the closing.
    const auto confirm = [close, action = content.confirm] {
        close();
        action();
    };
    const View title = Text(content.title, Font(15).semibold());
    const View message = Text(content.message, Font::callout, Palette::secondary);
    const View buttons = Row({
        Spacer(),
        QuietButton(tr("Cancel·la"), close),
        content.destructive ? DestructiveButton(content.confirmTitle, confirm)
                            : PrimaryButton(content.confirmTitle, confirm),
    });
    const View body = Column(20, {Column(12, {title, message}), buttons});
    return presented(QAccessible::AlertMessage, content.title, isPresented, alertWidth, body.padding(24));
}

} // namespace nelm
