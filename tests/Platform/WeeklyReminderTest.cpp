/*
 * Schedules, removes and delivers a weekly reminder through systemd user units written below a
 * throw-away home. In the fixture, `run` answers systemctl from a handful of flags and hands other
 * tools to `bus`, which returns an empty outcome until a test puts the real runner there. Three
 * tests go beyond that imitation: one has systemd-analyze read the units, one shows the
 * notification through a private D-Bus and dunst, and one lets UserManager start a login over the
 * written units.
 */
#include "Platform/WeeklyReminder.h"

#include "support/Server.h"
#include "support/ThrowawayHome.h"
#include "support/Waiting.h"

#include <QProcess>
#include <QScopeGuard>

#include <gmock/gmock.h>

#include <unistd.h>

namespace nelm {
namespace {

using testing::HasSubstr;
using WeeklyReminder::Outcome;

const QString title = "Una mirada al teu Mac";
const QString body = "Obre nelm quan et vagi bé per revisar l’espai i els recursos.";

// A real systemd user manager that starts as at a login, over the units of a throw-away home. It runs in a
// mount namespace of its own, which tells it that systemd booted the machine, and in a control group of its
// own, so it needs root.
class UserManager {
public:
    explicit UserManager(const Path& home) : runtime_(home / "run") {
        std::filesystem::create_directory(runtime_);
        // The XDG base directory specification wants the runtime folder open to its owner alone.
        std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
        // Built from nothing rather than from the system environment, so that no variable of the
        // tester's session reaches the manager.
        QProcessEnvironment environment;
        environment.insert("HOME", home.c_str());
        environment.insert("XDG_CONFIG_HOME", (home / ".config").c_str());
        environment.insert("XDG_RUNTIME_DIR", runtime_.c_str());
        environment.insert("PATH", "/usr/bin:/bin");
        manager_.setProcessEnvironment(environment);
        // Private propagation keeps the tmpfs over /run/systemd out of the machine's own mounts.
        // The closing "sh" becomes $0, which leaves the groups as "$@". The shell enters each
        // group before exec, and exec keeps its process id, so manager_.processId() is that of
        // systemd itself, as systemctl() needs.
        const QStringList script{"--mount", "--propagation", "private", "sh", "-c", R"(
            mount -t tmpfs tmpfs /run/systemd && mkdir /run/systemd/system || exit 1
            for group in "$@"; do mkdir -p "$group" && echo $$ > "$group/cgroup.procs" || exit 1; done
            exec /lib/systemd/systemd --user)", "sh"};
        manager_.start("unshare", script + groups());
        // Waiting ends at the manager's private socket or at its early exit; the second
        // isRunning() tells the two apart.
        if (!waitUntil([&] { return exists(runtime_ / "systemd/private") || !isRunning(); }) || !isRunning())
            throw std::runtime_error("No user manager: " + manager_.readAllStandardError().toStdString());
    }
    ~UserManager() {
        manager_.terminate();
        manager_.waitForFinished();
        // A group goes once nothing runs in it, innermost first.
        for (const QString& group : groups()) {
            // The iterator gives a folder before those inside it, so walking the list backwards
            // removes children before parents. The control files in a group need no deleting,
            // since rmdir on a cgroup ignores them.
            std::vector<Path> inner;
            std::error_code ignored;
            for (std::filesystem::recursive_directory_iterator entry(group.toStdString(), ignored), end;
                 !ignored && entry != end; entry.increment(ignored))
                if (entry->is_directory())
                    inner.push_back(entry->path());
            for (auto folder = inner.rbegin(); folder != inner.rend(); ++folder)
                ::rmdir(folder->c_str());
            ::rmdir(group.toUtf8().constData());
        }
    }

    // Its trimmed output, and whether it succeeded.
    std::pair<QString, bool> systemctl(const QStringList& arguments) {
        // Joins the manager's mount namespace, where /run/systemd/system exists, and takes over
        // its environment, whose XDG_RUNTIME_DIR leads to the manager's socket.
        QProcess tool;
        tool.setProcessEnvironment(manager_.processEnvironment());
        tool.start("nsenter", QStringList{"-t", QString::number(manager_.processId()), "-m", "systemctl",
                                          "--user", "--no-pager"} +
                                  arguments);
        tool.waitForFinished();
        // Some queries print an answer and still exit with an error: is-failed on a stopped unit
        // gives {"inactive", false}.
        return {QString(tool.readAllStandardOutput()).trimmed(), tool.exitCode() == 0};
    }

private:
    bool isRunning() const { return manager_.state() != QProcess::NotRunning; }

    // Of the cgroup hierarchies that systemd uses, those the machine has.
    static QStringList groups() {
        // The process id keeps test programs that run at the same time out of each other's groups.
        const QString name = QString("nelm-test-%1.scope").arg(::getpid());
        QStringList groups;
        for (const char* hierarchy : {"/sys/fs/cgroup/unified", "/sys/fs/cgroup/systemd"})
            if (exists(Path(hierarchy)))
                groups.append(QString(hierarchy) + '/' + name);
        // With neither folder present, the group goes directly under /sys/fs/cgroup.
        return groups.isEmpty() ? QStringList{"/sys/fs/cgroup/" + name} : groups;
    }

    Path runtime_;
    QProcess manager_;
};

// Imitates the user manager with flags that the tests set beforehand and read afterwards. Unit
// files are really written below `home`, but they count for the imitation only from the next
// daemon-reload.
class WeeklyReminderTest : public testing::Test {
protected:
    // A user manager can't be started inside a test, so this plays the part of systemctl.
    Tool::Outcome systemctl(const std::vector<std::string>& arguments) {
        // The verb is the second argument; at() throws if a call has fewer than two.
        const std::string& verb = arguments.at(1);
        if (!hasManager)
            return {1, {}};
        // Forgetting the last run works only on a loaded, inactive timer. Removal therefore has to
        // clean after disabling the timer and before a reload finds its files gone.
        if (verb == "clean" && isLoaded && !isActive)
            knowsLastTime = false;
        if (verb == "stop" && arguments.back() == service.filename())
            isRetrying = false;
        if (verb == "reset-failed" && arguments.back() == service.filename())
            hasFailed = false;
        // Both files have to be there at the reload. Enabling a timer whose units are not loaded
        // leaves it inactive.
        if (verb == "daemon-reload")
            isLoaded = exists(timer) && exists(service);
        else if (verb == "enable" || verb == "disable")
            isActive = verb == "enable" && isLoaded;
        // Apart from daemon-reload and disable, a verb succeeds only while the timer is active. A
        // clean that takes effect thus still returns 1, because it needs an inactive timer.
        return {isActive || verb == "daemon-reload" || verb == "disable" ? 0 : 1, {}};
    }

    // The service's command, in words as the user manager would hand them over.
    QStringList serviceCommand() const {
        // Takes what follows the first "ExecStart=" up to the end of that line, so a line break in
        // the texts has to be stored as an escape.
        const QString line =
            QString::fromStdString(contentOf(service)).section("ExecStart=", 1).section('\n', 0, 0);
        QStringList words;
        QString word;
        bool isQuoted = false;
        for (qsizetype at = 0; at < line.size(); ++at) {
            // A backslash followed by n gives a line break; before another character, such as a
            // quote or a second backslash, it gives that character itself and does not toggle
            // quoting.
            if (line[at] == '\\') {
                ++at;
                word += line[at] == 'n' ? '\n' : line[at];
            } else if (line[at] == '"') {
                isQuoted = !isQuoted;
            } else if (line[at] == ' ' && !isQuoted) {
                // Outside quotes a space ends the word, and exchange empties it for the next one.
                // Inside quotes the space belongs to the word, so a whole title stays one
                // argument.
                words.append(std::exchange(word, QString()));
            } else {
                word += line[at];
            }
        }
        // No space follows the last word, so the loop leaves it to be added here.
        words.append(word);
        const QString configuration = QString::fromStdString((home / ".config").native());
        return words.replaceInStrings("%E", configuration)
            .replaceInStrings("%%", "%")
            .replaceInStrings("$$", "$");
    }

    ThrowawayHome home;
    const Path timer = home / ".config/systemd/user/nelm.weekly.timer";
    const Path service = home / ".config/systemd/user/nelm.weekly.service";
    // While this is false, systemctl returns 1 for whatever is asked and changes no other flag.
    bool hasManager = true;
    bool isLoaded = false;
    bool isActive = false;
    // Stands for the record of the last run that systemd keeps for a persistent timer.
    bool knowsLastTime = false;
    bool isRetrying = false;
    bool hasFailed = false;
    ToolRunner bus = [](const Tool&, std::stop_token) { return Tool::Outcome{}; };
    // Looks `bus` up at the time of the call, so a test can exchange it after `run` has been made.
    const ToolRunner run = [this](const Tool& tool, std::stop_token stop) {
        return tool.executable.filename() == "systemctl" ? systemctl(tool.arguments) : bus(tool, stop);
    };
};

TEST_F(WeeklyReminderTest, IsScheduledReadBackAndRemoved) {
    // Removing must also work when nothing was ever scheduled.
    WeeklyReminder::remove(run);
    EXPECT_FALSE(WeeklyReminder::isScheduled(run));

    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    // Scheduling over existing units gives the same outcome as the first time.
    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    EXPECT_TRUE(WeeklyReminder::isScheduled(run));
    EXPECT_THAT(contentOf(timer), HasSubstr("\nOnCalendar=Mon *-*-* 10:00:00\n"));

    WeeklyReminder::remove(run);
    EXPECT_FALSE(WeeklyReminder::isScheduled(run));
    EXPECT_TRUE(is_empty(timer.parent_path()));
}

TEST_F(WeeklyReminderTest, MakesUpForAMissedMondayOnlyWhileItIsOn) {
    // A record from an earlier period would make a persistent timer fire as soon as it is enabled,
    // for a Monday that passed while it was off. Scheduling has to drop it.
    knowsLastTime = true;
    ASSERT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    EXPECT_FALSE(knowsLastTime);
    EXPECT_THAT(contentOf(timer), HasSubstr("\nPersistent=true\n"));

    knowsLastTime = isRetrying = hasFailed = true;
    // Takes the place of the link that a reminder given up at login leaves. The final is_empty
    // also requires the default.target.wants folder to be gone.
    home.file(".config/systemd/user/default.target.wants/nelm.weekly.service");
    WeeklyReminder::remove(run);
    EXPECT_FALSE(knowsLastTime);
    EXPECT_FALSE(isRetrying);
    EXPECT_FALSE(hasFailed);
    EXPECT_TRUE(is_empty(timer.parent_path()));
}

TEST_F(WeeklyReminderTest, FailsWithoutAUserManagerAndLeavesThingsAsTheyWere) {
    hasManager = false;
    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::failed);
    // is_empty throws for a missing path, so the units' folder is expected to remain, without
    // files.
    EXPECT_TRUE(is_empty(timer.parent_path()));

    hasManager = true;
    ASSERT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    hasManager = false;
    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::failed);
    // A failed attempt to schedule again must not take away the timer that was already there.
    EXPECT_TRUE(exists(timer));
}

TEST_F(WeeklyReminderTest, FailsWhenItsUnitsCannotBeWritten) {
    // A plain file sits where the units' parent folder would have to be made.
    home.file(".config/systemd");
    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::failed);
}

TEST_F(WeeklyReminderTest, WritesUnitsThatSystemdAcceptsWhateverTheTexts) {
    // The texts hold what unit files treat specially: a percent sign, a quote, a trailing
    // backslash, a line break and a dollar sign. Unescaped, the break would put "Unknown=" on a
    // line of its own, to be read as a setting.
    ASSERT_EQ(WeeklyReminder::schedule("100%z \"a \\", body + "\nUnknown=$A", run), Outcome::scheduled);

    QProcess verifier;
    // Complaints go to standard error, and merging puts them into the one text searched below.
    verifier.setProcessChannelMode(QProcess::MergedChannels);
    verifier.start("env", {"XDG_RUNTIME_DIR=" + QString::fromStdString(home.folder("run")), "systemd-analyze",
                           "--user", "verify", timer.c_str(), service.c_str()});
    ASSERT_TRUE(verifier.waitForFinished());
    EXPECT_THAT(verifier.readAll().toStdString(), testing::Not(HasSubstr("nelm.weekly")));
    EXPECT_EQ(verifier.exitCode(), 0);
}

TEST_F(WeeklyReminderTest, IsRefusedUntilThereIsANotificationServiceWhichThenShowsIt) {
    // A bus that knows no services to start, so that dunst is there only once the test starts it.
    const Path settings =
        home.file("bus.conf", R"(<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
        <policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
        </busconfig>)");
    const Server session("dbus-daemon", {"--print-address", "--config-file", settings.c_str()});
    // Declared after `session`, so the former address is put back before the private bus ends.
    const auto restore = qScopeGuard(
        [former = qgetenv("DBUS_SESSION_BUS_ADDRESS")] { qputenv("DBUS_SESSION_BUS_ADDRESS", former); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", session.address());
    // Keeps the imitation for the next step while calls go to the real tools.
    const ToolRunner fakeBus = std::exchange(bus, runTool);
    EXPECT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::refused);
    EXPECT_FALSE(exists(timer));

    // A missed Monday at a login that has no notification service: the reminder is given up for now, with
    // success, and left for the next login. An hour is too long to wait for here.
    bus = fakeBus;
    ASSERT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    QStringList command = serviceCommand();
    // Only a word that is exactly 3600 is replaced, so the command gives up at once where it would
    // wait an hour.
    std::ranges::replace(command, QString("3600"), QString("0"));
    const QString program = command.takeFirst();
    const Path owed = home / ".config/systemd/user/default.target.wants/nelm.weekly.service";
    ASSERT_EQ(QProcess::execute(program, command), 0);
    // equivalent() follows the link, so this proves that the one left for the next login leads to
    // the service file.
    EXPECT_TRUE(equivalent(owed, service));

    const Server display("Xvfb", {"-displayfd", "1", "-nolisten", "tcp"});
    QProcess daemon;
    // Without WAYLAND_DISPLAY, dunst uses the X display just started. stdbuf makes it write line
    // by line; into a pipe, its output would otherwise sit in a buffer while it runs.
    daemon.start("env", {"-u", "WAYLAND_DISPLAY", "DISPLAY=:" + display.address(), "stdbuf", "-oL", "dunst",
                         "-print"});
    const auto endDaemon = qScopeGuard([&] {
        daemon.kill();
        daemon.waitForFinished();
    });
    bus = runTool;
    // dunst needs a moment to appear on the bus, and until then scheduling is refused, hence the
    // repetition.
    ASSERT_TRUE(waitUntil([&] { return WeeklyReminder::schedule(title, body, run) == Outcome::scheduled; }));
    ASSERT_EQ(QProcess::execute(program, command), 0);
    // symlink_status looks at the link itself. A plain exists() would also be false for a link
    // whose target is gone.
    EXPECT_FALSE(exists(symlink_status(owed)));

    QString shown;
    // Output may arrive in pieces, so it is collected until a closing brace begins a line and the
    // printed notification is complete.
    ASSERT_TRUE(waitUntil([&] { return (shown += daemon.readAll()).contains("\n}"); }));
    EXPECT_THAT(shown.toStdString(), HasSubstr("summary: '" + title.toStdString() + "'"));
    EXPECT_THAT(shown.toStdString(), HasSubstr("body: '" + body.toStdString() + "'"));
}

TEST_F(WeeklyReminderTest, AReminderOwedAtLoginHoldsUpNothingOfTheLoginAndEndsWithoutAFailedUnit) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "A user manager of its own needs root";
    ASSERT_EQ(WeeklyReminder::schedule(title, body, run), Outcome::scheduled);
    // As the service leaves things when no notification service answered at the last login, beside a unit
    // that the login starts once it has started everything else.
    const Path wants = home.folder(".config/systemd/user/default.target.wants");
    create_symlink(service, wants / service.filename());
    // Ordered after default.target, it cannot run while the reminder holds that target up.
    const Path later =
        home.file(".config/systemd/user/later.service",
                  "[Unit]\nAfter=default.target\n[Service]\nType=oneshot\nExecStart=/bin/true\n");
    create_symlink(later, wants / later.filename());

    UserManager login(home.path());
    // Waits for "active", not "activating": a start that is still going on would keep the target
    // waiting for it.
    ASSERT_TRUE(waitUntil([&] {
        return login.systemctl({"is-active", "nelm.weekly.service"}).first == "active";
    }));
    // A oneshot unit is soon inactive again, so asking whether it is active could miss its run.
    // This timestamp is 0 until the unit first starts and then stays set.
    ASSERT_TRUE(waitUntil([&] {
        return login.systemctl({"show", "--value", "-p", "InactiveExitTimestampMonotonic", "later.service"})
                   .first != "0";
    }));
    EXPECT_THAT(login.systemctl({"list-jobs"}).first.toStdString(),
                testing::Not(HasSubstr("default.target")));
    // The login ends once the unit after it has run, which may be a moment after it began.
    EXPECT_TRUE(waitUntil([&] { return login.systemctl({"is-system-running"}).first != "starting"; }));

    login.systemctl({"stop", "nelm.weekly.service"});
    // Stopped while it was still waiting, the service must end as inactive; is-failed exits with
    // an error for a unit that has not failed.
    EXPECT_EQ(login.systemctl({"is-failed", "nelm.weekly.service"}), std::pair(QString("inactive"), false));
}

} // namespace
} // namespace nelm
