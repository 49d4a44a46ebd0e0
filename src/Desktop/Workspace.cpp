/*
 * Turns a request into either a detached program or a D-Bus call, and falls back when that fails.
 * Settings, monitor and browser requests become purposes that startAny() matches against one
 * table, trying the rows until a program starts. Requests to show a file go through showItem(),
 * which returns before the file manager answers and runs its fallback later. So a failed look in
 * the Trash becomes a plain reveal, and a failed reveal opens the parent folder.
 */
#include "Desktop/Workspace.h"

#include "Platform/Files.h"
#include "Platform/UserFolders.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <functional>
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
    // Passed whole as a single argument; null passes none.
    const char* argument = nullptr;
    const char* entry = nullptr; // a desktop entry that only the versions which know the argument install
};

// For each purpose, in order of preference. Nothing outside this table is ever started.
const std::vector<Program> programs{
    {"com.apple.preference.security", "GNOME", "gnome-control-center", "screen",
     "gnome-screen-panel.desktop"},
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
    {"org.mozilla.firefox", "", "firefox"},
    {"org.mozilla.firefox", "", "firefox-esr"},
};

bool isThisDesktop(const char* name) {
    // The variable is a list: "ubuntu:GNOME" matches "GNOME", but whole entries are compared, with
    // case.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':').contains(name);
}

bool suitsThisDesktop(const Program& program) {
    return *program.desktop == '\0' || isThisDesktop(program.desktop);
}

// True means that the process was launched, not that it showed the wanted pane. False lets
// startAny() go on to the next row.
bool start(const Program& program) {
    if (program.entry &&
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, program.entry).isEmpty())
        return false;
    const QString executable = QStandardPaths::findExecutable(program.name);
    const QStringList arguments = program.argument ? QStringList{program.argument} : QStringList();
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments, QDir::homePath());
}

// Starts the first installed program for these purposes. Another desktop's is the last resort.
bool startAny(const QStringList& purposes) {
    std::vector<Program> candidates;
    // Follows the order of the purposes first, then that of the table. A purpose given twice adds
    // its rows twice, which at worst repeats a failed attempt.
    for (const QString& purpose : purposes)
        std::ranges::copy_if(programs, std::back_inserter(candidates),
                             [&](const Program& program) { return purpose == program.purpose; });
    // Must be stable, to keep the preferences within each half. For the FileVault pane on GNOME
    // this gives gnome-disks, then gnome-control-center with "screen", with "privacy" and with no
    // argument, and only then partitionmanager and the other desktops' programs.
    std::stable_partition(candidates.begin(), candidates.end(), suitsThisDesktop);
    return std::ranges::any_of(candidates, start);
}

void openParentFolder(const Path& url) {
    // Anything but a folder would be opened in its own application, or run.
    std::error_code ignored;
    if (std::filesystem::is_directory(url.parent_path(), ignored))
        QDesktopServices::openUrl(QUrl::fromEncoded(Files::address(url.parent_path())));
}

// Calls `otherwise` at once without a bus, or from the event loop if the call fails. By then the
// caller has returned, so what the callback captures must be held by value.
void showItem(const QString& address, const QDBusConnection& bus, const std::function<void()>& otherwise) {
    if (!bus.isConnected()) {
        otherwise();
        return;
    }
    auto request =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    request << QStringList{address} << QString();
    // The application is the parent because no object here outlives the call; the watcher deletes
    // itself once answered.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [answer, otherwise] {
        answer->deleteLater();
        if (answer->isError())
            otherwise();
    });
}

// What the item is called in "trash:///": by KDE, or by GVfs, which serves the other file managers.
// Under a name that it doesn't know, a file manager still opens its Trash, or answers with an error.
QByteArray nameInTrash(const Path& url) {
    std::error_code ignored;
    // An error, such as a missing Trash folder, counts as not equivalent and leads to the whole
    // path below.
    if (!std::filesystem::equivalent(url.parent_path(), UserFolders::data() / "Trash/files", ignored))
        return QByteArray(url.c_str()).toPercentEncoding("/!$&'()*+,=:@").replace('/', '\\');
    // Encoding comes before the slashes are replaced, so a backslash within a name becomes %5C and
    // stays distinct from a separator: "/media/a b" gives "\media\a%20b".
    const QByteArray name = url.filename().c_str();
    if (isThisDesktop("KDE"))
        return "0-" + name;
    // A leading backslash marks a whole path, as built above, so a plain name that starts with one
    // gets a backtick in front. A leading backtick is doubled for the same reason.
    return name.startsWith('\\') || name.startsWith('`') ? '`' + name : name;
}

} // namespace

void reveal(const Path& url, const QDBusConnection& bus) {
    showItem(Files::address(url), bus, [url] { openParentFolder(url); });
}

void revealInTrash(const Path& url, const QDBusConnection& bus) {
    // This second encoding is for the address, and is undone when the address is read: the "%20"
    // of a whole path travels as "%2520".
    showItem("trash:///" + nameInTrash(url).toPercentEncoding(), bus, [url, bus] { reveal(url, bus); });
}

void openSettings(const QString& address) {
    if (!QUrl(address, QUrl::StrictMode).isValid())
        return;
    // Cuts at the first colon only. Under another scheme the pane stays empty, which matches no
    // row, and the settings application is left.
    const QString pane = address.startsWith(settingsScheme) ? address.section(':', 1) : QString();
    // From the most exact to the most general: "com.apple.preference.security?FileVault", then the
    // same without "?FileVault", then the settings application.
    startAny({pane, pane.section('?', 0, 0), settingsApplication});
}

void openActivityMonitor() {
    startAny({activityMonitor});
}

bool openBrowser(const QString& bundleID) {
    // An identifier that matches no row leaves no candidates, which also gives false.
    return startAny({bundleID});
}

} // namespace nelm::Workspace
