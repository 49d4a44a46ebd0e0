// The application: its five shared objects, its windows and its menus.
#pragma once

#include "DesignSystem/Layout/ViewHost.h"
#include "Views/Environment.h"

#include <QMainWindow>
#include <QPointer>

namespace nelm {

class NelmApp {
public:
    NelmApp(Panels& panels, const Path& historyURL, const Path& settingsURL,
            LiveSession::Dependencies live = {}, Workbench::Dependencies work = {});

    const Environment& environment() const { return environment_; }
    QMainWindow& mainWindow() { return mainWindow_; }

private:
    void followSharedState();
    void addMenus(ViewHost& host);
    void openSettings();
    void openAbout();
    QWidget* makeWindow(const QString& title, const View& content);

    SystemAppearance system_;
    SettingsStore defaults_;
    DemoSession session_;
    LiveSession live_;
    Workbench workbench_;
    Preferences preferences_;
    NavigationState navigation_;
    Environment environment_;
    QPointer<QWidget> settingsWindow_;
    QPointer<QWidget> aboutWindow_;
    // Last, so that every window is gone before the objects it reads.
    QMainWindow mainWindow_;
};

} // namespace nelm
