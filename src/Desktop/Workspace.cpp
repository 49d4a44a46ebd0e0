#include "Desktop/Workspace.h"

#include "Platform/Files.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace nelm::Workspace {
namespace {

constexpr auto settingsScheme = "x-apple.systempreferences:";
constexpr auto settingsApplication = "settings";
constexpr auto activityMonitor = "monitor";

struct Program {
    const char* purpose; // a settings pane, a bundle identifier or one of the two above
    const char* desktop; // as $XDG_CURRENT_DESKTOP names it; empty when it suits any
    const char* name;
    const char* argument = nullptr;
};

// For each purpose, in order of preference. Nothing outside this table is ever started.
const std::vector<Program> programs{
    {"com.apple.preference.security", "GNOME", "gnome-control-center", "privacy"},
    {"com.apple.preference.security", "KDE", "systemsettings", "kcm_screenlocker"},
    {"com.apple.preference.security?FileVault", "GNOME", "gnome-disks"},
    {"com.apple.preference.security?FileVault", "KDE", "partitionmanager"},
    {"com.apple.Network-Settings.extension", "", "firewall-config"},
    {"com.apple.Network-Settings.extension", "", "gufw"},
    {"com.apple.Network-Settings.extension", "GNOME", "gnome-control-center", "network"},
    {"com.apple.Network-Settings.extension", "KDE", "systemsettings", "kcm_firewall"},
    {"com.apple.Software-Update-Settings.extension", "GNOME", "gnome-software", "--mode=updates"},
    {"com.apple.Software-Update-Settings.extension", "KDE", "plasma-discover", "--mode=update"},
    {"com.apple.LoginItems-Settings.extension", "GNOME", "gnome-session-properties"},
    {"com.apple.LoginItems-Settings.extension", "GNOME", "gnome-tweaks"},
    {"com.apple.LoginItems-Settings.extension", "KDE", "systemsettings", "kcm_autostart"},
    {"com.apple.LoginItems-Settings.extension", "XFCE", "xfce4-session-settings"},
    {settingsApplication, "GNOME", "gnome-control-center"},
    {settingsApplication, "KDE", "systemsettings"},
    {settingsApplication, "XFCE", "xfce4-settings-manager"},
    {activityMonitor, "GNOME", "gnome-system-monitor"},
    {activityMonitor, "KDE", "plasma-systemmonitor"},
    {activityMonitor, "KDE", "ksysguard"},
    {activityMonitor, "XFCE", "xfce4-taskmanager"},
    {"com.google.Chrome", "", "google-chrome"},
    {"com.google.Chrome", "", "google-chrome-stable"},
    {"com.google.Chrome", "", "chromium"},
    {"org.mozilla.firefox", "", "firefox"},
    {"org.mozilla.firefox", "", "firefox-esr"},
};

bool suitsThisDesktop(const Program& program) {
    return *program.desktop == '\0' ||
           qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':').contains(program.desktop);
}

bool start(const Program& program) {
    const QString executable = QStandardPaths::findExecutable(program.name);
    const QStringList arguments = program.argument ? QStringList{program.argument} : QStringList();
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments, QDir::homePath());
}

// Starts the first installed program for these purposes. Another desktop's is the last resort.
bool startAny(const QStringList& purposes) {
    std::vector<Program> candidates;
    for (const QString& purpose : purposes)
        std::ranges::copy_if(programs, std::back_inserter(candidates),
                             [&](const Program& program) { return purpose == program.purpose; });
    std::stable_partition(candidates.begin(), candidates.end(), suitsThisDesktop);
    return std::ranges::any_of(candidates, start);
}

void openParentFolder(const Path& url) {
    // Anything but a folder would be opened in its own application, or run.
    std::error_code ignored;
    if (std::filesystem::is_directory(url.parent_path(), ignored))
        QDesktopServices::openUrl(QUrl::fromEncoded(Files::address(url.parent_path())));
}

} // namespace

void reveal(const Path& url, const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        openParentFolder(url);
        return;
    }
    auto request =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    request << QStringList{Files::address(url)} << QString();
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [answer, url] {
        answer->deleteLater();
        if (answer->isError())
            openParentFolder(url);
    });
}

void openSettings(const QString& address) {
    if (!QUrl(address, QUrl::StrictMode).isValid())
        return;
    const QString pane = address.startsWith(settingsScheme) ? address.section(':', 1) : QString();
    startAny({pane, pane.section('?', 0, 0), settingsApplication});
}

void openActivityMonitor() {
    startAny({activityMonitor});
}

bool openBrowser(const QString& bundleID) {
    return startAny({bundleID});
}

} // namespace nelm::Workspace
