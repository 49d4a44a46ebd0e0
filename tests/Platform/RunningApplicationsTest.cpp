/*
 * Starts real processes from files in a temporary folder, or writes a made-up proc tree there, and
 * checks which bundles and applications RunningApplications reports. The fixture's make helpers
 * fill the folder with bundles, copied programs, scripts and Java archives. An EchoProcess runs
 * for as long as its object lives, so scopes decide what is running at each check. isRunning then
 * looks for a bundle by its identifier, and listed finds one process by its pid. Tests that need
 * root or a certain loader skip themselves where it is absent.
 */
#include "Platform/RunningApplications.h"

#include "Platform/DesktopEntries.h"
#include "support/EchoProcess.h"
#include "support/Privileges.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <future>

namespace nelm {
namespace {

namespace fs = std::filesystem;

class RunningApplicationsTest : public testing::Test {
protected:
    // A process's status as the kernel writes it: its real, effective, saved and file system users.
    static std::string statusOf(uid_t real, uid_t effective, const std::string& memory = {}) {
        // The effective user fills the last three of the four fields, so statusOf(1000, 0) writes
        // 1000, 0, 0, 0 after Uid. The memory lines are appended as they are and must bring their
        // own line ends.
        const std::string others = std::to_string(effective) + '\t';
        return "Name:\tname\nUid:\t" + std::to_string(real) + '\t' + others + others + others + '\n' + memory;
    }
    static std::string statusOf(uid_t user) { return statusOf(user, user); }

    // Unique, since every process on the machine is seen, those of other tests too.
    QString makeBundle(const Path& bundle) {
        // Id128 leaves only hexadecimal digits, without the braces and hyphens of the usual form.
        const QString identifier = "com.example." + QUuid::createUuid().toString(QUuid::Id128);
        folder.file(bundle / "Contents/Info.plist", "<plist><dict><key>CFBundleIdentifier</key><string>" +
                                                        identifier.toStdString() +
                                                        "</string></dict></plist>");
        return identifier;
    }

    // A copy of cat stays alive while its input is open and does the echoing. It is copied, not
    // linked, so that the executable's own path lies in the folder. The copy throws when the
    // target exists, so a test can make each path only once.
    Path makeProgram(const Path& relative) {
        folder.folder(relative.parent_path());
        fs::copy_file("/bin/cat", folder / relative);
        return folder / relative;
    }

    // The start is the script's first line: a #! line, a command such as cd /, or nothing. Without
    // a #! line the script is meant to be handed to an interpreter by the test.
    Path makeScript(const Path& relative, const std::string& start) {
        Path script = folder.file(relative, start + "\nwhile read -r line; do echo \"$line\"; done\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // A class that copies its input to its output, and the same in an archive; empty when the JDK fails.
    Path makeJavaArchive(const Path& relative) {
        // The loop flushes after each character, so every one is passed on at once and doesn't
        // wait in a buffer.
        const Path source = folder.file("Echo.java", R"(public class Echo {
            public static void main(String[] arguments) throws Exception {
                for (int character; (character = System.in.read()) >= 0; System.out.flush())
                    System.out.write(character);
            }
        })");
        folder.folder(relative.parent_path());
        QProcess tools;
        tools.setWorkingDirectory(QString::fromStdString(folder.path()));
        // The first argument after the -c text becomes $0, so the archive's path reaches jar as
        // one word, whatever characters it holds. The e in cfe records Echo as the main class,
        // which -jar needs later.
        tools.start("/bin/sh", {"-c", "javac -d classes Echo.java && jar cfe \"$0\" Echo -C classes .",
                                QString::fromStdString(folder / relative)});
        // The exit code is looked at only once the tools have finished; a minute's timeout or a
        // failed start also gives the empty path.
        return tools.waitForFinished(60'000) && tools.exitCode() == 0 ? folder / relative : Path();
    }

    // The process lives until the return, so the listing is made while it still runs.
    RunningApplications::Application listed(const Path& program, const QStringList& arguments = {}) {
        const EchoProcess process(program, arguments);
        return listed(process);
    }

    RunningApplications::Application listed(const EchoProcess& process) {
        // Rereads the desktop entries first, so that files a test has written since the fixture
        // was built, or since the last listing, count.
        entries.refresh();
        for (const auto& application : RunningApplications::list(entries))
            if (application.pid == process.pid())
                return application;
        // Throwing fails the test at once, where an empty application would only lead to a
        // confusing comparison.
        throw std::runtime_error("not listed: " + std::to_string(process.pid()));
    }

    // Takes a fresh look at the whole machine on each call, so a test can compare the answers
    // before, during and after a process.
    static bool isRunning(const QString& identifier) {
        return RunningApplications::bundleIDs().contains(identifier);
    }

    // Must stay above entries, whose initializer already makes folders in it: members are built in
    // the order of their declaration.
    TemporaryFolder folder;
    // The user's folder comes before the system's; the retired entries below rely on the user's
    // file overriding the system's of the same name.
    DesktopEntries entries{{folder.folder("user"), folder.folder("system")}};
};

// The outer bundle's extension is in capitals, and the program's name holds a closing parenthesis
// and a space, the very characters that end the name in the kernel's stat line.
TEST_F(RunningApplicationsTest, SeesEveryBundleAroundAnExecutableOnlyWhileItRuns) {
    const QString outer = makeBundle("Tool.APP");
    const QString inner = makeBundle("Tool.APP/Contents/Helper.app");
    const Path program = makeProgram("Tool.APP/Contents/Helper.app/Contents/MacOS/a) b");
    EXPECT_FALSE(isRunning(outer));
    {
        const EchoProcess process(program);
        // The process keeps running, but from now on the kernel appends a remark that the file is
        // deleted to the path it gives for the executable.
        fs::remove(program); // as an update does
        EXPECT_TRUE(isRunning(outer));
        EXPECT_TRUE(isRunning(inner));
    }
    // The process ended with the scope above, so its bundle must be gone from a new look.
    EXPECT_FALSE(isRunning(outer));
}

TEST_F(RunningApplicationsTest, SeesABundlesScriptHoweverItWasStarted) {
    const QString identifier = makeBundle("Tool.app");
    const Path plain = makeScript("Tool.app/plain", "#!/bin/sh");
    // Once the script has moved to /, the relative path on its command line no longer leads to it
    // from the process's current folder.
    makeScript("Tool.app/wanders", "cd /");
    // The link's target is resolved from Contents, where the link lies, so ../plain is
    // Tool.app/plain.
    fs::create_symlink("../plain", folder.folder("Tool.app/Contents") / "link");
    folder.file("Tool.app/echoes.py", "import sys\nfor line in sys.stdin: print(line, end='', flush=True)\n");
    // The first three are started by their own path and leave the choice of interpreter to their
    // #! line, the third by way of env. The others name the interpreter and give it a path
    // relative to the working folder.
    const std::pair<Path, QStringList> cases[] = {
        {plain, {}},
        {folder / "Tool.app/Contents/link", {}},
        {makeScript("Tool.app/found", "#!/usr/bin/env bash"), {}},
        {"/bin/sh", {"-e", "Tool.app/plain"}},
        {"/bin/dash", {"Tool.app/wanders"}},
        {"/bin/bash", {"Tool.app/wanders"}},
        // After a flag that neither its help nor its manual lists, which might have taken the word as its
        // value.
        {"/usr/bin/python3", {"-R", "Tool.app/echoes.py"}},
    };
    for (const auto& [program, arguments] : cases) {
        // The relative paths in the table hold only from this working folder.
        const EchoProcess process(program, arguments, folder.path());
        EXPECT_TRUE(isRunning(identifier)) << program;
    }
}

// It runs no file, but what it loads comes from the bundle.
TEST_F(RunningApplicationsTest, SeesABundleThatAnInterpreterLoadsCodeFrom) {
    const QString identifier = makeBundle("Tool.app");
    const Path resources = folder.folder("Tool.app/Contents/Resources");
    folder.file("Tool.app/Contents/Resources/echoes.py",
                "import sys\nfor line in sys.stdin: print(line, end='', flush=True)\n");
    {
        // With -m, Python looks for the module in its current folder. The command line says just
        // echoes, so the working folder is what ties the process to the bundle.
        const EchoProcess module("/usr/bin/python3", {"-m", "echoes"}, resources);
        EXPECT_TRUE(isRunning(identifier));
    }
    // A shell that reads its commands from one of the bundle's files, as an installer piped into it.
    folder.file("Tool.app/Contents/Resources/echoes.sh", "while read -r line <&3; do echo \"$line\"; done\n");
    {
        // The outer shell first saves its input as descriptor 3, since dash's own input becomes
        // the bundle's file. The commands read from there then take their lines from 3. Both exec
        // calls keep the pid, so the process under test is dash itself.
        const EchoProcess shell(
            "/bin/sh", {"-c", "exec 3<&0; exec /bin/dash -s -- -y < Tool.app/Contents/Resources/echoes.sh"},
            folder.path());
        EXPECT_TRUE(isRunning(identifier));
    }
    // Code that an option loads beside a script that lies elsewhere, as node's loader hooks.
    folder.file("Tool.app/Contents/Resources/hooks.mjs", "export {};\n");
    const QString echo =
        QString::fromStdString(folder.file("echo.js", "process.stdin.pipe(process.stdout)\n"));
    {
        // The bundle counts because of the loader hooks, while the name still comes from the
        // script outside it.
        const EchoProcess node("/usr/bin/node",
                               {"--experimental-loader", "./Tool.app/Contents/Resources/hooks.mjs", echo},
                               folder.path());
        EXPECT_TRUE(isRunning(identifier));
        EXPECT_EQ(listed(node).name, "echo.js");
    }
    // Code on its command line, whose value it prints, that holds one of the bundle's files open.
    {
        // The descriptor from openSync is never closed, so the file stays open as long as node
        // runs. The path on the command line is a plain argument to the code, not a script.
        const EchoProcess node("/usr/bin/node",
                               {"-pe", "fs.openSync(process.argv[1]); process.stdin.pipe(process.stdout); ''",
                                "Tool.app/Contents/Resources/hooks.mjs"},
                               folder.path());
        EXPECT_TRUE(isRunning(identifier));
    }
    const Path archive = makeJavaArchive("Tool.app/Contents/Java/echo.jar");
    ASSERT_FALSE(archive.empty()) << "javac and jar made no archive";
    // Java is given a class name and no file to run; only the class path leads into the bundle.
    const EchoProcess classes("/usr/bin/java", {"-cp", QString::fromStdString(archive), "Echo"},
                              folder.path());
    EXPECT_TRUE(isRunning(identifier));
}

// As a password manager does, or any setgid program: the kernel won't show even its own user what it
// runs, but its command line says it.
TEST_F(RunningApplicationsTest, SeesABundleWhoseProcessHidesWhatItRuns) {
    const QString identifier = makeBundle("Tool.app");
    const Path program = folder.folder("Tool.app/Contents/MacOS") / "tool";
    fs::copy_file(NELM_HIDING_ECHO, program);
    const OrdinaryUser user(folder.path());
    const EchoProcess process(program);
    EXPECT_TRUE(isRunning(identifier));
    // The small t shows that the name is the program's file name and not the bundle's.
    EXPECT_EQ(listed(process).name, "tool");
}

TEST_F(RunningApplicationsTest, DoesNotTakeAnArgumentForTheScript) {
    const QString identifier = makeBundle("Tool.app");
    const QString document = QString::fromStdString(folder / "Tool.app/Contents/Info.plist");
    // The dash makes cat read its input first, so it waits there and hasn't opened the document
    // when the check is made.
    const EchoProcess reader("/bin/cat", {"-", document});
    // The script that runs lies outside the bundle, and the bundle's file is merely its argument.
    const EchoProcess script(makeScript("outside", "#!/bin/sh"), {document});
    EXPECT_FALSE(isRunning(identifier));
}

TEST_F(RunningApplicationsTest, NamesBundlesAndMenuEntriesAndLeavesTheRestInTheBackground) {
    // The keys follow the group's fixed lines as they are, so a caller can also add another group
    // after them.
    const auto entry = [&](const Path& file, const std::string& keys) {
        folder.file(file, "[Desktop Entry]\nType=Application\n" + keys + "\n");
    };
    // The program made below lies in the test's folder and not in /opt, so the entry can match
    // only by file name, and only after env and its assignment are passed over. The Name of the
    // action must not replace Editor.
    entry("system/editor.desktop",
          "Name=Editor\nExec=env A=b /opt/editor %F\n[Desktop Action new]\nName=Nou");
    // The program to match is the script behind sh, and its quoted path holds a space.
    entry("system/notes.desktop", "Name=Notes\nExec=sh \"/my apps/notes.sh\"");
    // An entry with NoDisplay lends its program neither a name nor a place among the regular
    // applications, so agent is expected under its file name.
    entry("system/agent.desktop", "Name=Agent\nExec=agent\nNoDisplay=true");
    entry("system/retired.desktop", "Name=Retired\nExec=retired");
    // Hides the system's entry of the same file name, so the retired program is expected to be in
    // the background.
    entry("user/retired.desktop", "Hidden=true");
    // This entry starts the browser with an option of its own and stands for one web application.
    // The browser itself must still be named Browser, although this entry lies in the user's
    // folder.
    entry("user/video.desktop", "Name=Video\nExec=browser --app-id=abc");
    entry("system/browser.desktop", "Name=Browser\nExec=browser --new-window %U");
    // No other entry names this program, and one that opens a single page with it isn't enough:
    // the program stays unlisted and in the background.
    entry("user/mail.desktop", "Name=Mail\nExec=unlisted --app=https://example.com");
    // Two entries start office, and the plain one must win over the one with an extra option.
    entry("user/sheet.desktop", "Name=Sheet\nExec=office --sheet");
    entry("system/office.desktop", "Name=Office\nExec=office %U");
    // Each case gives a program, its expected name and whether it is regular. The kernel's own
    // process name holds 15 bytes, so "longer than the kernel keeps" is cut to "longer than the",
    // and the full name has to come from elsewhere. The last name begins with U+FEFF, which must
    // survive the conversion to a QString.
    const std::tuple<Path, QString, bool> cases[] = {
        {makeProgram("Òrbita.app/Contents/MacOS/main"), "Òrbita", true},
        {makeProgram("editor"), "Editor", true},
        {makeProgram("browser"), "Browser", true},
        {makeProgram("unlisted"), "unlisted", false},
        {makeProgram("office"), "Office", true},
        {makeScript("notes.sh", "#!/bin/sh"), "Notes", true},
        {makeScript("other.sh", "#!/bin/sh"), "other.sh", false},
        {makeProgram("agent"), "agent", false},
        {makeProgram("retired"), "retired", false},
        {makeProgram("a) Z (b"), "a) Z (b", false},
        {makeProgram("longer than the kernel keeps"), "longer than the kernel keeps", false},
        {makeScript("a script with a long name", "#!/bin/sh"), "a script with a long name", false},
        {makeProgram("\uFEFFcat"), u"\uFEFFcat"_qs, false},
    };
    for (const auto& [program, name, isRegular] : cases) {
        const auto application = listed(program);
        EXPECT_EQ(application.name, name);
        EXPECT_EQ(application.isRegular, isRegular) << program;
        // A process without usage makes value() throw, which fails the test too.
        EXPECT_GT(application.usage.value().footprintBytes, 0U);
    }

    // Written after many listings, so it counts only because listed refreshes the entries.
    entry("user/later.desktop", "Name=Later\nExec=later");
    EXPECT_EQ(listed(makeProgram("later")).name, "Later");

    const Path replaced = makeProgram("replaced by an update");
    const EchoProcess process(replaced);
    fs::remove(replaced);
    // The expected name has none of the remark about deletion that the kernel adds to the path.
    EXPECT_EQ(listed(process).name, "replaced by an update");
}

// Code, a module, a class and an option's value are no script: the program is named by its executable.
TEST_F(RunningApplicationsTest, NamesAnInterpreterByItsScriptOnlyWhenItRunsAFile) {
    const QString script = QString::fromStdString(makeScript("a script with a long name", ""));
    // Setting $| turns off Perl's output buffering, as flush=True does in the Python scripts, so
    // that each line is echoed at once.
    const QString perlScript =
        QString::fromStdString(folder.file("a perl script", "$| = 1; print while <STDIN>;\n"));
    const QString pythonScript = QString::fromStdString(folder.file(
        "a python script", "import sys\nfor line in sys.stdin: print(line, end='', flush=True)\n"));
    const QString nodeScript =
        QString::fromStdString(folder.file("a node script", "process.stdin.pipe(process.stdout)\n"));
    folder.file("echoes.py", "import sys\nfor line in sys.stdin: print(line, end='', flush=True)\n");
    // The kernel names a process started through a #! line after the script, which settles what -R
    // leaves open when python3 is called directly.
    const Path startedByItsLine = folder.file(
        "a python script with a flag",
        "#!/usr/bin/python3 -R\nimport sys\nfor line in sys.stdin: print(line, end='', flush=True)\n");
    fs::permissions(startedByItsLine, fs::perms::owner_all);
    const Path archive = makeJavaArchive("echo.jar");
    // It is whichever of its programs the link is named after.
    fs::create_symlink("/bin/busybox", folder / "sh");
    const QString readsLines = "while read -r line; do echo \"$line\"; done";
    // The third item is the file whose name is expected: the script or archive if one is run,
    // otherwise the interpreter. Words that look like scripts but aren't include pipefail, lib,
    // ignore, development and 9230, which are option values, and /bin/cat after -ec, which is only
    // $0. In the third case bash does read a script, but from a pipe that has no file name.
    const std::tuple<Path, QStringList, Path> cases[] = {
        {"/bin/sh", {script}, script.toStdString()},
        {"/bin/bash", {"-o", "pipefail", script}, script.toStdString()},
        {"/bin/bash", {"-c", "exec bash /dev/fd/3 3< <(echo cat)"}, "/bin/bash"},
        {"/bin/bash", {"-ec", "while read -r line; do echo \"$line\"; done", "/bin/cat"}, "/bin/bash"},
        {"/usr/bin/awk", {"BEGIN { system(\"cat\") }"}, "/usr/bin/awk"},
        {"/usr/bin/perl", {"-e", "$| = 1; print while <STDIN>"}, "/usr/bin/perl"},
        {"/usr/bin/perl", {"-MEnglish", "-ne", "BEGIN { $| = 1 } print"}, "/usr/bin/perl"},
        {"/usr/bin/perl", {"-I", "lib", perlScript}, perlScript.toStdString()},
        {"/usr/bin/python3", {"-m", "echoes"}, "/usr/bin/python3"},
        {"/usr/bin/python3", {"-W", "ignore", pythonScript}, pythonScript.toStdString()},
        {"/usr/bin/python3", {"--check-hash-based-pycs", "always", pythonScript}, pythonScript.toStdString()},
        // A flag that neither its help nor its manual lists: the word after it might have been its value,
        // unless the kernel named the process after it.
        {"/usr/bin/python3", {"-R", pythonScript}, "/usr/bin/python3"},
        {startedByItsLine, {}, startedByItsLine},
        {"/usr/bin/node", {"-e", "process.stdin.pipe(process.stdout)"}, "/usr/bin/node"},
        {"/usr/bin/node",
         {"-C", "development", "--inspect-port", "9230", nodeScript},
         nodeScript.toStdString()},
        {folder / "sh", {"-c", readsLines}, "/bin/busybox"},
        {"/bin/busybox", {"sh", "-c", readsLines}, "/bin/busybox"},
        {"/usr/bin/java", {"-cp", "echo.jar", "Echo"}, "/usr/bin/java"},
        {"/usr/bin/java", {"-Xss1m", "-jar", "echo.jar"}, archive},
        {"/usr/bin/java", {"-server", "-verbose:gc", "-jar", "echo.jar"}, archive},
        {"/bin/zsh", {"--no-rcs", script}, script.toStdString()},
    };
    // Has to come before the loop, because canonical throws on the empty path of a failed archive.
    ASSERT_FALSE(archive.empty()) << "javac and jar made no archive";
    for (const auto& [program, arguments, runs] : cases) {
        const EchoProcess process(program, arguments, folder.path());
        // Links are followed before the names are compared: where /usr/bin/awk leads to mawk, the
        // expected name is mawk.
        EXPECT_EQ(listed(process).name, QString::fromStdString(fs::canonical(runs).filename()))
            << program << ' ' << arguments.join(' ').toStdString();
    }
}

TEST_F(RunningApplicationsTest, SeesAProgramThatTheDynamicLoaderRuns) {
    const Path loader = "/lib64/ld-linux-x86-64.so.2";
    if (!fs::exists(loader))
        GTEST_SKIP() << "No loader at " << loader;
    const QString identifier = makeBundle("Tool.app");
    const QString program = QString::fromStdString(makeProgram("Tool.app/Contents/MacOS/tool"));
    const QString libraries = QString::fromStdString(folder / "Tool.app/Contents/MacOS");
    {
        // The kernel takes the loader for the executable, so the program has to be found on the
        // command line, behind an option that has no value.
        const EchoProcess process(loader, {"--inhibit-cache", program});
        EXPECT_TRUE(isRunning(identifier));
    }
    // Here the option does take a value. The bundle's folder is that value and not the program, so
    // the bundle doesn't count as running.
    const EchoProcess other(loader, {"--library-path", libraries, "/bin/cat"});
    EXPECT_FALSE(isRunning(identifier));
    EXPECT_EQ(listed(other).name, "cat");
    EXPECT_EQ(listed(loader, {QString::fromStdString(makeProgram("longer than the kernel keeps"))}).name,
              "longer than the kernel keeps");
}

TEST_F(RunningApplicationsTest, LeavesOutAnotherAccountsProcesses) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "Starting another account's process needs root";
    constexpr uid_t otherAccount = anotherUser - 1;
    const QString identifier = makeBundle("Tool.app");
    const Path program = makeProgram("Tool.app/Contents/MacOS/tool");
    // Lets other accounts pass through the folder to the programs in it, though not list it.
    fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
    // It runs the bundle's program, or only takes its name.
    const EchoProcess runs(program, {}, {}, otherAccount);
    // With exec -a, cat runs under the bundle program's path as its first argument, so the command
    // line alone would point to the bundle.
    const EchoProcess named("/bin/bash", {"-c", "exec -a \"$0\" cat", QString::fromStdString(program)}, {},
                            otherAccount);
    // It hides what it runs, or runs with root's rights, which give root its folder.
    const Path hiding = folder / "Tool.app/Contents/MacOS/hiding";
    fs::copy_file(NELM_HIDING_ECHO, hiding);
    const EchoProcess hidden(hiding, {}, {}, otherAccount);
    const Path elevated = makeProgram("Tool.app/Contents/MacOS/elevated");
    // The copy belongs to root, since the test runs as root here, so this bit gives the process
    // root's effective user while its real user stays the other account.
    fs::permissions(elevated, fs::perms::set_uid, fs::perm_options::add);
    const EchoProcess withRootsRights(elevated, {}, {}, otherAccount);
    EXPECT_FALSE(isRunning(identifier));
    // The same processes are checked a second time, now as an ordinary user and no longer as root.
    const OrdinaryUser user(folder.path());
    EXPECT_FALSE(isRunning(identifier));
}

TEST_F(RunningApplicationsTest, DoesNotWaitForAStalledVolume) {
    // Declared before the volume and so destroyed after it. The future of std::async waits for its
    // task in its destructor, and after a failed check that wait must not begin while the volume
    // is still there.
    std::future<std::set<QString>> check;
    const TemporaryVolume volume(folder.folder("stalled"), TemporaryVolume::Stalled());
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    // It waits for its script, which only its command line names.
    QProcess shell;
    shell.start("/bin/sh", {QString::fromStdString(folder / "stalled/serve.sh")});
    ASSERT_TRUE(shell.waitForStarted());

    // Runs on a thread of its own, so that the test can give up after 30 seconds instead of
    // hanging with the call.
    check = std::async(std::launch::async, [] { return RunningApplications::bundleIDs(); });
    ASSERT_EQ(check.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Ends the shell while the volume still exists, since the volume's destructor runs only after
    // this.
    shell.kill();
    shell.waitForFinished();
}

TEST_F(RunningApplicationsTest, ListsAProcessWhoseFilesAreOnAStalledVolume) {
    folder.file("proc/30/stat", "30 (python3) S 1 1 1 0 -1 0 0 0 0 0 150 50 0 0 20 0 1 0\n");
    folder.file("proc/30/status", statusOf(::getuid()));
    // Every argument ends with a zero byte. Those bytes are added one by one, because a string
    // built from a literal would stop at the first.
    folder.file("proc/30/cmdline", std::string("python3") + '\0' + "serve.py" + '\0');
    fs::create_symlink("/usr/bin/python3", folder / "proc/30/exe");
    // The link is made before the volume is mounted; a symbolic link needs no existing target.
    fs::create_directory_symlink(folder / "stalled/Tool.app", folder / "proc/30/cwd");
    // Stands before the volume for the same reason as the future in the test above.
    std::future<std::vector<RunningApplications::Application>> listing;
    const TemporaryVolume volume(folder.folder("stalled"), TemporaryVolume::Stalled());
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";

    listing =
        std::async(std::launch::async, [&] { return RunningApplications::list(entries, folder / "proc"); });
    ASSERT_EQ(listing.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The name can come from the text of the paths alone: serve.py in the working folder lies in
    // Tool.app. An empty list makes at(0) throw.
    EXPECT_EQ(listing.get().at(0).name, "Tool");
}

// A process is the user's who started it, whoever's rights it runs with.
TEST_F(RunningApplicationsTest, CopesWithProcessesThatVanishWhileTheyAreReadAndKeepsToTheUsersOwn) {
    const uid_t user = ::getuid();
    // Differs from the user in either case: root if the test runs as anotherUser, otherwise
    // anotherUser.
    const uid_t other = user == anotherUser ? 0 : anotherUser;
    // After the fields written before it, 150 and 50 are the user and system time in clock ticks.
    // At 100 ticks a second, 200 ticks make the 2 seconds expected below.
    const std::string figures = " 0 0 0 0 150 50 0 0 20 0 1 0\n";
    // The name is "a) S 1", which itself looks like the end of a name with a state and a parent
    // after it. Only the last parenthesis ends it.
    folder.file("proc/30/stat", "30 (a) S 1) S 1 1 1 0 -1 0" + figures);
    // The footprint is the anonymous and the swapped memory, 100 + 20 = 120 kB; the 900 kB of file
    // pages stay out.
    folder.file("proc/30/status",
                statusOf(user, user, "RssAnon:\t  100 kB\nRssFile:\t 900 kB\nVmSwap:\t 20 kB\n"));
    folder.file("proc/4/stat", "4 (going) S 1 1 1 0 -1 0" + figures);
    // Has no memory lines, so the process is listed without usage.
    folder.file("proc/4/status", statusOf(user));
    // A process that went before any of its files could be read.
    folder.folder("proc/5");
    // State Z is a zombie, which has ended and only waits to be reaped.
    folder.file("proc/6/stat", "6 (ended) Z 1 1 1 0 -1 0" + figures);
    folder.file("proc/6/status", statusOf(user));
    // A kernel thread, idle and a child of process 2, is no application even if its status names
    // the user.
    folder.file("proc/7/stat", "7 (kworker) I 2 0 0 0 -1 2097152" + figures);
    folder.file("proc/7/status", statusOf(user));
    folder.file("proc/8/stat", "8 (setuid) S 1 1 1 0 -1 0" + figures);
    // Started by the user with another's rights, so it is kept; process 9 is the reverse and is
    // left out.
    folder.file("proc/8/status", statusOf(user, other));
    folder.file("proc/9/stat", "9 (others) S 1 1 1 0 -1 0" + figures);
    folder.file("proc/9/status", statusOf(other, user));
    // Has no status file, so its user can't be told and it is left out.
    folder.file("proc/10/stat", "10 (gone) S 1 1 1 0 -1 0" + figures);

    const auto applications = RunningApplications::list(entries, folder / "proc");

    // The pids are 4, 8 and 30, in the order of their numbers; sorted as text, 30 would come
    // first.
    ASSERT_EQ(applications.size(), 3U);
    EXPECT_EQ(applications[0].name, "going");
    EXPECT_FALSE(applications[0].usage);
    EXPECT_EQ(applications[1].name, "setuid");
    EXPECT_EQ(applications[2].name, "a) S 1");
    EXPECT_EQ(applications[2].usage.value().processorTime, std::chrono::seconds(2));
    EXPECT_EQ(applications[2].usage.value().footprintBytes, 120U * 1024);
}

} // namespace
} // namespace nelm
