/*
 * Finds widgets of the running application by accessible name and sends them input. Lookups start
 * from topLayer(), so whatever lies outside the layer that takes input can't be found;
 * collectNamed() walks that layer, all() filters by name and control() keeps what Tab can reach.
 * Actions end in settle(), which lets their effects reach the widgets before the next lookup.
 * Widget pointers are best looked up afresh after each action, as settling also deletes widgets.
 */
#include "support/interface/Window.h"

#include "DesignSystem/Layout/ScrollView.h"
#include "DesignSystem/Layout/ViewHost.h"
#include "Services/HistoryStore.h"

#include <QComboBox>
#include <QLineEdit>

namespace nelm {
namespace {

QString nameOf(const QWidget& widget) {
    const auto* element = dynamic_cast<const Element*>(&widget);
    return element ? element->spokenName() : widget.accessibleName();
}

// As assistive technology does: a button is one thing, whatever its label is made of.
void collectNamed(QWidget& widget, std::vector<QWidget*>& found) {
    const auto* element = dynamic_cast<Element*>(&widget);
    // Returning here leaves out the whole subtree, not just this widget. Child windows are skipped
    // because they are searched as a front window of their own.
    if (!widget.isVisible() || widget.isWindow() || (element && element->semantics.hidden))
        return;
    if (!nameOf(widget).isEmpty())
        found.push_back(&widget);
    // Only an Element that doesn't combine its children is searched further; a plain widget counts
    // as a leaf.
    if (element && !element->semantics.combinesChildren)
        for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            collectNamed(*child, found);
}

} // namespace

std::optional<Path> ScriptedPanels::open(const OpenOptions& options) {
    opened.push_back(options);
    // Both kinds of panel draw on the same queue, so answers must be lined up in the order in
    // which the panels will open.
    return save({});
}

std::optional<Path> ScriptedPanels::save(const SaveOptions&) {
    if (answers.empty())
        return std::nullopt;
    Path answer = answers.front();
    answers.pop_front();
    return answer;
}

Window::Window() {
    restart();
}

void Window::restart(Workbench::Dependencies work, LiveSession::Dependencies live) {
    work.home = home.path();
    live.home = home.path();
    // The former application is gone before the next one opens the same files.
    app_.reset();
    app_.emplace(panels, HistoryStore::defaultURL(), SettingsStore::defaultURL(), std::move(live),
                 std::move(work));
    main().show();
    settle();
}

QWidget* Window::settings() {
    for (QWidget* child : main().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->windowTitle() == "Configuració")
            return child;
    return nullptr;
}

QWidget& Window::front() {
    return settings() ? *settings() : main();
}

QWidget& Window::topLayer() {
    settle();
    const QWidget* host = settings() ? settings() : main().centralWidget();
    // Children are listed from the bottom of the stack up, and the first that is visible and
    // enabled wins. A layer below a sheet is thus passed over only while it is disabled.
    for (QWidget* layer : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (layer->isVisible() && layer->isEnabled())
            return *layer;
    throw std::logic_error("nothing in the window takes input");
}

std::vector<QWidget*> Window::all(const QString& name) {
    std::vector<QWidget*> found;
    collectNamed(topLayer(), found);
    // "Photos" also finds "Photos, 3 items" if that element combines its children, but never
    // "Photos 2".
    std::erase_if(found, [&](const QWidget* widget) {
        const auto* element = dynamic_cast<const Element*>(widget);
        const bool opensWithIt =
            element && element->semantics.combinesChildren && nameOf(*widget).startsWith(name + ", ");
        return nameOf(*widget) != name && !opensWithIt;
    });
    return found;
}

QStringList Window::names() {
    std::vector<QWidget*> found;
    collectNamed(topLayer(), found);
    QStringList names;
    for (const QWidget* widget : found)
        names.append(nameOf(*widget));
    return names;
}

QWidget& Window::control(const QString& name, std::size_t index) {
    auto found = all(name);
    // Texts are dropped before counting, so `index` may differ from the position in all().
    std::erase_if(found, [](const QWidget* widget) { return !(widget->focusPolicy() & Qt::TabFocus); });
    if (index >= found.size())
        throw std::logic_error(("no control \"" + name + "\" among: " + names().join(" | ")).toStdString());
    return *found[index];
}

bool Window::isChecked(const QString& name) {
    return QAccessible::queryAccessibleInterface(&control(name))->state().checked;
}

QStringList Window::descriptions(const QString& name) {
    QStringList descriptions;
    for (QWidget* widget : all(name))
        descriptions.append(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description));
    return descriptions;
}

QString Window::focusedName() {
    settle();
    QWidget* focused = front().focusWidget();
    return focused ? QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name) : QString();
}

QColor Window::fillOf(const QString& name) {
    settle();
    QWidget& widget = control(name);
    return widget.grab().toImage().pixelColor(4, widget.height() / 2);
}

void Window::click(QWidget& widget) {
    // Keeps a lazy list from dropping the row on the way, as it does for a row that has the focus.
    widget.setFocus(Qt::MouseFocusReason);
    // Goes from the innermost scroller outwards, as an inner one may itself be out of view.
    for (Scroller* scroller = Scroller::around(widget); scroller; scroller = Scroller::around(*scroller))
        scroller->reveal(widget);
    Update::flush();
    // The position is worked out after the flush, when scrolling has taken effect. The click goes
    // to the window, so a widget lying over that point would receive it instead.
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                      widget.mapTo(widget.window(), widget.rect().center()));
    settle();
}

void Window::type(const QString& name, const QString& text) {
    auto& field = dynamic_cast<QLineEdit&>(control(name));
    click(field);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    // The letter travels as the event's text, so one without a key code of its own, such as "ç",
    // arrives too.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(letter), {});
    settle();
}

void Window::choose(const QString& menu, const QString& option) {
    auto& box = dynamic_cast<QComboBox&>(control(menu));
    const int index = box.findText(option);
    if (index < 0)
        throw std::logic_error("no option " + option.toStdString());
    box.setCurrentIndex(index);
    // Qt emits this signal only when a user chooses, not for setCurrentIndex, so it is sent by
    // hand, even if the option was already current.
    Q_EMIT box.activated(index);
    settle();
}

void Window::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    front().activateWindow();
    settle();
    QTest::keyClick(front().windowHandle(), key, modifiers);
    settle();
}

void Window::reach(const QString& name) {
    // shows() comes first because control() throws while the name is missing. A control that
    // already has the focus needs no press; after 60 the search gives up.
    for (int presses = 0; !shows(name) || !control(name).hasFocus(); ++presses) {
        if (presses == 60)
            throw std::logic_error(("Tab never reaches \"" + name + "\"").toStdString());
        press(Qt::Key_Tab);
    }
}

void Window::scroll(int distance) {
    // Moves only the first visible bar. It clamps its value, so an oversized distance goes to the
    // end.
    for (QScrollBar* bar : topLayer().findChildren<QScrollBar*>()) {
        if (bar->isVisible()) {
            bar->setValue(bar->value() + distance);
            break;
        }
    }
    settle();
}

void Window::settle() {
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions waiting; without this, widgets already given up
    // could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Update::flush();
}

void Window::screenshot(const Path& file) {
    settle();
    front().grab().save(QString::fromStdString(file));
}

} // namespace nelm
