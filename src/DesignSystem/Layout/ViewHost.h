// Shows a view in a window, with its sheets and alerts over it.
#pragma once

#include "DesignSystem/Binding/Update.h"
#include "DesignSystem/Layout/FocusPlace.h"
#include "DesignSystem/Layout/View.h"

#include <QPointer>

namespace nelm {

class ViewHost : public Element {
public:
    explicit ViewHost(const View& content, QWidget* parent = nullptr);

    static ViewHost& of(const QWidget& widget);

    // Lays a view over everything else, which takes no input until it is removed. Escape calls `dismiss`.
    Element* addLayer(const View& content, Action dismiss);
    void removeLayer(Element* element);
    bool showsAlert() const { return showsAlert_; }

    // Takes the focus from a control that is about to be hidden or disabled, and keeps its place.
    void takeFocus();
    // Leaves a keyboard user on the item that a shortcut has just chosen.
    void focusSelected();
    // Gives the focus to a stop of the top layer, as a key does, and brings it into view.
    void focus(QWidget& stop, Qt::FocusReason reason);

private:
    struct Layer {
        Element* element;
        FocusPlace place{element};
        Action dismiss;
        QPointer<QWidget> formerFocus;
        bool entered = false; // its first control has been given the focus
    };

    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    int measureHeight(int) override { return 0; }
    void arrange() override;
    void invalidated() override { layout_.schedule(); }
    void paint(QPainter& painter) override { fill(painter, Palette::background, 0); }
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override { handOver_.schedule(); }
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void layersChanged();
    void notePlace();
    void handOverFocus();
    void rest();

    Update layout_{nullptr, Update::Phase::layout, [this] { arrange(); }};
    Update handOver_{nullptr, Update::Phase::settled, [this] { handOverFocus(); }};
    std::vector<Layer> layers_; // the content first
    QPointer<QWidget> resting_; // where the focus was put while no control could have it
    QProperty<bool> showsAlert_{false};
};

} // namespace nelm
