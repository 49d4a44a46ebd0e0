// The real application over throw-away files, driven as a user would: by what its controls are called.
#pragma once

#include "App/NelmApp.h"
#include "support/ThrowawayHome.h"
#include "support/Waiting.h"

#include <deque>

namespace nelm {

// Gives the answers that a test has lined up, and cancels when there is none.
struct ScriptedPanels : Panels {
    std::deque<Path> answers;
    std::vector<OpenOptions> opened;

    std::optional<Path> open(const OpenOptions& options) override;
    std::optional<Path> save(const SaveOptions& options) override;
};

// A control that isn't there, where one is needed, is thrown and fails the test.
class Window {
public:
    Window();

    ThrowawayHome home; // also the home folder of the safety policy, and where the Trash is
    ScriptedPanels panels;

    const Environment& env() const { return app_->environment(); }
    QMainWindow& main() { return app_->mainWindow(); }
    // Null while it is closed.
    QWidget* settings();
    // Quits and starts again over the same files.
    void restart(Workbench::Dependencies work = {}, LiveSession::Dependencies live = {});

    // The visible widgets with this accessible name, or whose combined name opens with it, in reading order.
    // They are looked for in the settings window if it is open, and there in the topmost sheet or alert.
    std::vector<QWidget*> all(const QString& name);
    // Counts only controls, not texts.
    QWidget& control(const QString& name, std::size_t index = 0);
    bool shows(const QString& name) { return !all(name).empty(); }
    [[nodiscard]] bool waitFor(const QString& name) {
        return waitUntil([&] { return shows(name); });
    }
    // Every visible name there, in reading order.
    QStringList names();
    bool isChecked(const QString& name);
    // What assistive technology is told of each control of this name besides its name, in reading order.
    QStringList descriptions(const QString& name);
    // What assistive technology is told has the focus in the window in front.
    QString focusedName();
    // The fill of a control, at the middle of its leading edge.
    QColor fillOf(const QString& name);

    // Scrolls to the control and clicks its middle, through the window as a real pointer does.
    void click(const QString& name, std::size_t index = 0) { click(control(name, index)); }
    void click(QWidget& widget);
    // Replaces the content of a text field.
    void type(const QString& name, const QString& text);
    void choose(const QString& menu, const QString& option);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Presses Tab until the control has the focus, as a keyboard user goes to it.
    void reach(const QString& name);
    // Scrolls the page by this many pixels.
    void scroll(int distance);

    void settle();
    void screenshot(const Path& file);

private:
    QWidget& front();
    QWidget& topLayer();

    std::optional<NelmApp> app_;
};

} // namespace nelm
