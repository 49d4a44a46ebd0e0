/*
 * Puts the application together: it builds the sessions and the state they share, fills the main
 * window with the root view, and adds the menus and the two dialogs. Language and style are
 * installed before any view is made. From then on observers carry changes in preferences, system
 * and sessions to the palette, the monitor and the last scan, so the views need not call one
 * another.
 */
#include "App/NelmApp.h"

#include "DemoData/DemoProvider.h"
#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/NelmMark.h"
#include "DesignSystem/Style.h"
#include "Desktop/StandardTexts.h"
#include "Desktop/TitleBars.h"
#include "Models/Localized.h"
#include "Views/AboutView.h"
#include "Views/LiveViews/LiveSettingsView.h"
#include "Views/RootView.h"
#include "Views/SettingsView.h"

#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QThreadPool>

namespace nelm {
namespace {

constexpr QSize defaultWindowSize{1100, 760};
constexpr QSize minimumWindowSize{800, 580};

// Qt paints on its thread pool, and would wait for good on a thread that failed to start later on.
void reservePaintingThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // The empty task makes the pool start its one thread now, and the expiry of -1 keeps that
    // thread for later painting.
    pool->start([] {});
}

// Showing is enough for a new window, but one that is already open may be covered or lack the
// keyboard, hence the other two calls.
void bringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// Members are built in the order of their declaration, which has to put defaults_ before
// workbench_ and preferences_, and preferences_ before navigation_, whose first section is read
// from it.
NelmApp::NelmApp(Panels& panels, const Path& historyURL, const Path& settingsURL,
                 LiveSession::Dependencies live, Workbench::Dependencies work)
    : defaults_(settingsURL), session_(std::make_shared<DemoProvider>()), live_(historyURL, std::move(live)),
      workbench_(defaults_, std::move(work)), preferences_(defaults_),
      navigation_(preferences_.startSection()), environment_{preferences_, session_, navigation_, live_,
                                                             workbench_,   panels,   system_} {
    reservePaintingThread();
    StandardTexts::useCatalan();
    Style::install();
    followSharedState();

    // The window is older than the style, and would lay its first frame out in the former font.
    mainWindow_.setFont(QApplication::font());
    mainWindow_.setWindowTitle("nelm");
    mainWindow_.setWindowIcon(QPixmap::fromImage(markImage(128)));
    mainWindow_.setMinimumSize(minimumWindowSize);
    mainWindow_.resize(defaultWindowSize);
    mainWindow_.setContextMenuPolicy(Qt::NoContextMenu);
    // The main window owns the host, so the menu actions below can keep a reference to it.
    auto* host = new ViewHost(RootView(environment_, [this] { openSettings(); }), &mainWindow_);
    mainWindow_.setCentralWidget(host);
    addMenus(*host);
}

void NelmApp::followSharedState() {
    // The system's setting counts only while the preference is `system`. With a preference of
    // `dark`, the result is true even on a light desktop.
    const Value<bool> dark = [this] {
        const Appearance appearance = preferences_.appearance();
        return appearance == Appearance::system ? system_.isDark() : appearance == Appearance::dark;
    };
    observe(&mainWindow_, dark, [](bool isDark) {
        // The palette changes first, so that the title bars are recoloured after it.
        Palette::setDark(isDark);
        TitleBars::recolor();
    });

    const auto monitor = [this](bool wanted) {
        wanted ? workbench_.startMonitoring() : workbench_.stopMonitoring();
    };
    // Monitoring has two triggers: this one follows the switch between demo and live, and the next
    // one follows the application's state.
    observe(&mainWindow_, Value<bool>([this] { return !live_.isDemo(); }), monitor);
    QObject::connect(qApp, &QApplication::applicationStateChanged, &mainWindow_,
                     [this, monitor](Qt::ApplicationState state) {
                         // Any state but active stops the monitor, and so does coming back to the
                         // front in demo mode.
                         monitor(state == Qt::ApplicationActive && !live_.isDemo());
                     });

    // A scan made under other exclusions may list what the user has just put out of bounds.
    observe(&mainWindow_, Value<std::vector<Path>>([this] { return workbench_.exclusions(); }),
            [this](const auto&) { live_.forgetFolder(); });
}

void NelmApp::addMenus(ViewHost& host) {
    QMenu* application = mainWindow_.menuBar()->addMenu("nelm");
    application->addAction(tr("Quant a nelm"), &mainWindow_, [this] { openAbout(); });
    application->addSeparator();
    application->addAction(tr("Configuració…"), Qt::CTRL | Qt::Key_Comma, &mainWindow_,
                           [this] { openSettings(); });
    application->addSeparator();
    application->addAction(tr("Surt de nelm"), Qt::CTRL | Qt::Key_Q, qApp, &QApplication::quit)
        ->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* sections = mainWindow_.menuBar()->addMenu(tr("Navegació"));
    for (const Section section : allCases<Section>()) {
        // The section with value 0 gets Ctrl+1 and the one with value 2 gets Ctrl+3. This holds
        // for values from 0 to 8, since the key after 9 is no digit.
        const auto digit = static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(section));
        QAction* item = sections->addAction(rawValue(section), Qt::CTRL | digit, &mainWindow_, [&, section] {
            // An alert may be on its way to the screen, and would leave with its section, unanswered.
            Update::flush();
            // Needed although the action is disabled during an alert: the flush above may have
            // only just brought one up.
            if (host.showsAlert())
                return;
            navigation_.setSelection(section);
            host.focusSelected();
        });
        // Lets the shortcut work while the settings or the about window has the keyboard.
        item->setShortcutContext(Qt::ApplicationShortcut);
        observe(item, Value<bool>([&host] { return host.showsAlert(); }),
                [item](bool asking) { item->setDisabled(asking); });
    }
}

// Deleted when it is closed, so that its content starts afresh each time.
QWidget* NelmApp::makeWindow(const QString& title, const View& content) {
    // The parent keeps the dialog above the main window and deletes it at the latest with it. The
    // Qt::Dialog flag then makes it a window of its own, not a widget inside its parent.
    auto* window = new ViewHost(content, &mainWindow_);
    window->semantics.role = QAccessible::Window;
    window->setWindowFlags(Qt::Dialog);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->setAccessibleName(title);
    // Escape closes the window, which also deletes it through the attribute above.
    new QShortcut(QKeySequence::Cancel, window, window, &QWidget::close);
    return window;
}

void NelmApp::openSettings() {
    // Relies on settingsWindow_ being null again after the closed window is deleted. While it is
    // open, a second request only brings it forward.
    if (!settingsWindow_) {
        // The content and the fixed size follow this same value, so a switch between demo and live
        // changes both in an open window.
        const Value<bool> isDemo = [this] { return live_.isDemo(); };
        settingsWindow_ = makeWindow(
            tr("Configuració"), When(isDemo, SettingsView(preferences_), LiveSettingsView(environment_)));
        observe(settingsWindow_, isDemo,
                [this](bool demo) { settingsWindow_->setFixedSize(demo ? settingsSize : liveSettingsSize); });
    }
    bringToFront(*settingsWindow_);
}

void NelmApp::openAbout() {
    if (!aboutWindow_) {
        aboutWindow_ = makeWindow(tr("Quant a nelm"), AboutView());
        aboutWindow_->setFixedSize(aboutSize);
    }
    bringToFront(*aboutWindow_);
}

} // namespace nelm
