#include "Platform/WeeklyReminder.h"

#include "Platform/StoredFile.h"
#include "Platform/UserFolders.h"

#include <QStringList>

#include <chrono>
#include <mutex>

namespace nelm::WeeklyReminder {
namespace {

constexpr const char* timerName = "nelm.weekly.timer";
constexpr const char* serviceName = "nelm.weekly.service";
constexpr const char* busTool = "/usr/bin/busctl";

constexpr const char* timerUnit = R"([Unit]
Description=nelm weekly reminder

[Timer]
OnCalendar=Mon *-*-* 10:00:00
Persistent=true

[Install]
WantedBy=timers.target
)";

// Started is all that the login waits for: a oneshot would hold up everything after it for as long as it
// tries, and be left failed if it were stopped meanwhile.
constexpr const char* serviceUnit = R"([Unit]
Description=nelm weekly reminder

[Service]
Type=exec
ExecStart=%1
)";

// A missed reminder falls due at login, perhaps before there is a notification service, so it tries for a
// while. Until it has been shown, a link in the login's wants has the next login try again; giving up is no
// failure, which would leave a failed unit behind.
constexpr const char* showScript =
    "owed=$1; mkdir -p \"${owed%/*}\" && ln -sf \"$2\" \"$owed\"\n"
    "end=$(($(date +%s) + $3)); shift 3\n"
    "until \"$@\"; do [ \"$(date +%s)\" -lt \"$end\" ] || exit 0; sleep 30; done\n"
    "rm -f \"$owed\"";

constexpr std::chrono::seconds tryingTime = std::chrono::hours(1);

// A change takes several steps, which must not mix with those of another.
std::mutex changeMutex;

Path unitFolder() {
    return UserFolders::configuration() / "systemd/user";
}

Tool sessionTool(const Path& executable, std::vector<std::string> arguments) {
    return {executable, std::move(arguments), {"XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"}};
}

bool systemctl(const ToolRunner& run, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "--user");
    const auto outcome = run(sessionTool("/bin/systemctl", std::move(arguments)), {});
    return outcome && outcome->status == 0;
}

std::vector<std::string> notificationCall(const char* method) {
    return {"--user",
            "--",
            "call",
            "org.freedesktop.Notifications",
            "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications",
            method};
}

// One word of a unit's command line, in which systemd finds nothing to expand.
QString quoted(QString word) {
    word.replace('\\', R"(\\)").replace('"', R"(\")").replace('\n', R"(\n)").replace('\r', R"(\r)");
    return '"' + word.replace('%', "%%").replace('$', "$$") + '"';
}

// Where the user manager finds this unit, and its link that the next login wants.
constexpr const char* loadedService = "%E/systemd/user/nelm.weekly.service";
constexpr const char* owedService = "%E/systemd/user/default.target.wants/nelm.weekly.service";

QString showCommand(const QString& title, const QString& body) {
    QStringList words{"/bin/sh",
                      "-c",
                      quoted(showScript),
                      "nelm",
                      owedService,
                      loadedService,
                      QString::number(tryingTime.count()),
                      busTool};
    for (const std::string& word : notificationCall("Notify"))
        words.append(QString::fromStdString(word));
    // Sender, notification to replace, icon, texts, no actions, no hints, the desktop's own time on screen.
    words += {"susssasa{sv}i", "nelm", "0", "nelm", quoted(title), quoted(body), "0", "0", "-1"};
    return words.join(' ');
}

bool writeUnits(const QString& title, const QString& body) {
    try {
        StoredFile::createFolders(unitFolder());
        StoredFile::write(unitFolder() / serviceName,
                          QString(serviceUnit).arg(showCommand(title, body)).toUtf8());
        StoredFile::write(unitFolder() / timerName, timerUnit);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Else a Monday that went by with the reminder off would count as missed. A running timer is left alone.
void forgetLastTime(const ToolRunner& run) {
    systemctl(run, {"clean", "--what=state", timerName});
}

// The link goes too: with no user manager to disable the timer, it would be left dangling.
void removeUnits(const ToolRunner& run) {
    systemctl(run, {"disable", "--now", timerName});
    forgetLastTime(run);
    systemctl(run, {"stop", serviceName});
    systemctl(run, {"reset-failed", serviceName});
    std::error_code ignored;
    // The folder of the login's wants goes only when nothing else is left in it.
    for (const Path& file :
         {Path("timers.target.wants") / timerName, Path("default.target.wants") / serviceName,
          Path("default.target.wants"), Path(timerName), Path(serviceName)})
        std::filesystem::remove(unitFolder() / file, ignored);
    systemctl(run, {"daemon-reload"});
}

} // namespace

Outcome schedule(const QString& title, const QString& body, const ToolRunner& run) {
    const std::scoped_lock lock(changeMutex);
    const auto service = run(sessionTool(busTool, notificationCall("GetServerInformation")), {});
    if (!service)
        return Outcome::failed;
    if (service->status != 0)
        return Outcome::refused;

    std::error_code ignored;
    const bool existed = std::filesystem::exists(unitFolder() / timerName, ignored);
    if (writeUnits(title, body) && systemctl(run, {"daemon-reload"})) {
        forgetLastTime(run);
        if (systemctl(run, {"enable", "--now", timerName}))
            return Outcome::scheduled;
    }
    // A reminder reported as failed must not come to life at the next login.
    if (!existed)
        removeUnits(run);
    return Outcome::failed;
}

void remove(const ToolRunner& run) {
    const std::scoped_lock lock(changeMutex);
    removeUnits(run);
}

bool isScheduled(const ToolRunner& run) {
    const std::scoped_lock lock(changeMutex);
    return systemctl(run, {"is-active", timerName});
}

} // namespace nelm::WeeklyReminder
