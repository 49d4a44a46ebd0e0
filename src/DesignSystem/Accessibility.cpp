/*
 * Describes the widget tree to assistive technology from the semantics of each Element. install()
 * registers a factory that wraps an Element in an interface, which Qt then asks for its role,
 * texts, state, relatives and actions. The way down to the children and the way up to the parent
 * both pass over panes, and they have to stay in step, or a child would name a parent that doesn't
 * list it.
 */
#include "DesignSystem/Accessibility.h"

#include "DesignSystem/Layout/Element.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QTimer>

namespace nelm::Accessibility {
namespace {

// Frames and stacks mean nothing to a listener, so their content takes their place.
void collectChildren(const QWidget& parent, QWidgetList& found) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isHidden() || widget->isWindow())
            continue;
        const auto* element = dynamic_cast<Element*>(widget);
        // A hidden element takes everything inside it along, because the walk stops here.
        if (element && element->semantics.hidden)
            continue;
        // A widget that is not an element counts only if it can take the focus, and the walk
        // doesn't look inside it. The plot within a chart takes no focus, so it isn't listed.
        if (element && element->semantics.role == QAccessible::Pane)
            collectChildren(*element, found);
        else if (element || widget->focusPolicy() != Qt::NoFocus)
            found.append(widget);
    }
}

class Interface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override { return semantics().role; }

    QString text(QAccessible::Text kind) const override {
        if (const auto* element = dynamic_cast<Element*>(widget()); element && kind == QAccessible::Name)
            return element->spokenName();
        // Without a description, the value answers this question too.
        if (kind == QAccessible::Description && !semantics().description.isEmpty())
            return semantics().description;
        return kind == QAccessible::Value || kind == QAccessible::Description ? semantics().value : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = semantics().checked.has_value();
        // An empty optional is not equal to true, so what can't be checked is also reported as
        // unchecked.
        state.checked = semantics().checked == true;
        state.expandable = semantics().expanded.has_value();
        state.expanded = semantics().expanded == true;
        state.selected = semantics().selected;
        state.modal = role() == QAccessible::Dialog || role() == QAccessible::AlertMessage;
        return state;
    }

    QAccessibleInterface* parent() const override {
        // The application lists every window as its child, whichever window that one stays above.
        if (widget()->isWindow())
            return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
        // Climbs over as many panes as collectChildren() would have looked through on the way
        // down.
        for (QWidget* above = widget()->parentWidget(); above; above = above->parentWidget()) {
            const auto* element = dynamic_cast<Element*>(above);
            if (!element || element->semantics.role != QAccessible::Pane)
                return QAccessible::queryAccessibleInterface(above);
        }
        return QAccessibleWidget::parent();
    }

    // The list is gathered again at each call, so an index holds only until the widgets change.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        return QAccessible::queryAccessibleInterface(children().value(index));
    }
    // Null gives -1, and so does an object that the list passes over, such as a pane.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override {
        return (semantics().press ? QStringList{pressAction()} : QStringList()) +
               QAccessibleWidget::actionNames();
    }

    // The widget is the timer's context, so the press is dropped if the widget is destroyed before
    // its turn.
    void doAction(const QString& name) override {
        // Later, because a press may wait in a dialog and the caller is waiting for an answer.
        if (name == pressAction() && semantics().press)
            QTimer::singleShot(0, widget(), semantics().press);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    const Element::Semantics& semantics() const {
        // Qt still asks while a widget is being destroyed.
        static const Element::Semantics none;
        const auto* element = dynamic_cast<Element*>(widget());
        return element ? element->semantics : none;
    }

    QWidgetList children() const {
        QWidgetList found;
        // An element that combines its children speaks for them and reports none.
        if (!semantics().combinesChildren)
            collectChildren(*widget(), found);
        return found;
    }
};

} // namespace

void install() {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        auto* element = dynamic_cast<Element*>(object);
        // On null, Qt goes on to its other factories, so ordinary widgets keep their usual
        // interface.
        return element ? new Interface(element) : nullptr;
    });
}

} // namespace nelm::Accessibility
