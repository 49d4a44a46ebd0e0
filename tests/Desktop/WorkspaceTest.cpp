/*
 * Checks which programs, file manager calls and folders a request to the desktop leads to, without
 * touching the real desktop. Programs are replaced by scripts that record their start, the file
 * manager by a DesktopService that the test answers itself, and the opening of file addresses by a
 * handler within the process. Both the environment and the handler are shared by the whole
 * process, so they are set for a test and put back after it.
 */
#include "Desktop/Workspace.h"

#include "Platform/Files.h"
#include "support/ThrowawayHome.h"
#include "support/interface/DesktopService.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QUrl>

#include <gtest/gtest.h>

namespace nelm {
namespace {

// The only programs on the search path are the test's own, which write down how they were started.
class WorkspacePrograms : public testing::Test {
protected:
    void SetUp() override {
        qputenv("PATH", home.path().c_str());
        qputenv("XDG_DATA_DIRS", home.path().c_str());
    }
    void TearDown() override {
        qputenv("PATH", formerPath_);
        qputenv("XDG_DATA_DIRS", formerData_);
        qputenv("XDG_CURRENT_DESKTOP", formerDesktop_);
    }

    void install(std::initializer_list<const char*> names) {
        // Each script appends its own name and its arguments as one line to "started" in its
        // folder, such as "gnome-control-center privacy". It needs nothing but the shell's own
        // echo, as the search path holds no other programs.
        for (const char* name : names)
            permissions(home.file(name, "#!/bin/sh\necho ${0##*/} \"$@\" >> \"${0%/*}/started\"\n"),
                        std::filesystem::perms::owner_all);
    }

    std::string started() {
        const Path record = home / "started";
        // The program runs on its own, so the record may be missing or incomplete at first. The
        // closing line break shows that a line is whole.
        EXPECT_TRUE(waitUntil([&] { return exists(record) && contentOf(record).ends_with('\n'); }));
        const std::string lines = contentOf(record);
        // Removed so that the next call waits for the next start instead of reading this one
        // again.
        remove(record);
        return lines.substr(0, lines.size() - 1);
    }

    ThrowawayHome home;

private:
    QByteArray formerData_ = qgetenv("XDG_DATA_DIRS");
    QByteArray formerPath_ = qgetenv("PATH");
    QByteArray formerDesktop_ = qgetenv("XDG_CURRENT_DESKTOP");
};

TEST_F(WorkspacePrograms, SettingsOpenThisDesktopsPaneOrItsSettingsApplication) {
    install({"gnome-control-center", "systemsettings"});
    // An empty address should start nothing. A start would leave an extra line in the record that
    // the first case reads.
    Workspace::openSettings("");
    // A desktop may be one of several names joined by a colon, and a query such as "?FileVault"
    // doesn't change the pane. A pane without a counterpart opens the application alone, with no
    // part of the unknown name passed on.
    const std::array<const char*, 3> cases[]{
        {"ubuntu:GNOME", "com.apple.preference.security", "gnome-control-center privacy"},
        {"GNOME", "com.apple.preference.security?FileVault", "gnome-control-center privacy"},
        {"GNOME", "com.apple.LoginItems-Settings.extension", "gnome-control-center"},
        {"KDE", "com.apple.LoginItems-Settings.extension", "systemsettings kcm_autostart"},
        {"KDE", "unknown;reboot", "systemsettings"},
        {"sway", "com.apple.Network-Settings.extension", "gnome-control-center network"},
    };
    for (const auto& [desktop, pane, command] : cases) {
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        Workspace::openSettings(QString("x-apple.systempreferences:") + pane);
        EXPECT_EQ(started(), command);
    }

    // The data folders also lead to the home, so this entry counts as installed, and the same
    // address now opens "screen" instead of "privacy".
    home.file("applications/gnome-screen-panel.desktop");
    Workspace::openSettings("x-apple.systempreferences:com.apple.preference.security");
    EXPECT_EQ(started(), "gnome-control-center screen");
}

TEST_F(WorkspacePrograms, OnlyWhatIsInstalledIsStarted) {
    // "firefox-esr" may stand in for Firefox, but "chromium" must not be taken for Chrome.
    install({"firefox-esr", "ksysguard", "chromium"});
    EXPECT_FALSE(Workspace::openBrowser("com.apple.Safari"));
    EXPECT_FALSE(Workspace::openBrowser("com.google.Chrome"));
    EXPECT_TRUE(Workspace::openBrowser("org.mozilla.firefox"));
    EXPECT_EQ(started(), "firefox-esr");

    Workspace::openActivityMonitor();
    EXPECT_EQ(started(), "ksysguard");
}

class OpenedFolders : public QObject {
    Q_OBJECT

public:
    // From here on QDesktopServices passes file addresses to open(). The destructor has to undo
    // this, or the handler would point to a destroyed object.
    OpenedFolders() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFolders() override { QDesktopServices::unsetUrlHandler("file"); }

    Q_SLOT void open(const QUrl& url) {
        // Decoded as bytes, because a name may hold some, like 0xFF, that are not valid UTF-8 and
        // would be lost in a QString.
        paths.emplace_back(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    }

    std::vector<Path> paths;
};

TEST(Workspace, RevealAsksTheFileManagerAndElseOpensTheParentFolder) {
    const TemporaryFolder folder;
    // The percent sign must itself be encoded, giving "%2541", or "%41" would be read back as "A".
    const Path item = folder.file("a%41 #\xFF/b\n");
    DesktopService fileManager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1");
    const OpenedFolders opened;

    Workspace::reveal(item, fileManager.client);
    const QDBusMessage call = fileManager.nextCall();
    ASSERT_EQ(call.member(), "ShowItems");
    ASSERT_EQ(call.signature(), "ass");
    EXPECT_EQ(call.arguments()[0].toStringList().join(' '),
              QString("file://") + folder.path().c_str() + "/a%2541%20%23%FF/b%0A");
    EXPECT_TRUE(opened.paths.empty());

    // The parent folder is opened only after the file manager has refused, so nothing may have
    // been opened before this reply.
    fileManager.send(call.createErrorReply(QDBusError::Failed, "failed"));
    ASSERT_TRUE(waitUntil([&] { return !opened.paths.empty(); }));
    EXPECT_EQ(opened.paths, std::vector{item.parent_path()});
}

TEST(Workspace, ATrashedItemIsShownInTheFileManagersTrashAndElseWhereItLies) {
    const ThrowawayHome home;
    const auto restore =
        qScopeGuard([former = qgetenv("XDG_CURRENT_DESKTOP")] { qputenv("XDG_CURRENT_DESKTOP", former); });
    DesktopService fileManager("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1");
    const auto nextAddress = [&](bool refuses) {
        const QDBusMessage call = fileManager.nextCall();
        fileManager.send(refuses ? call.createErrorReply(QDBusError::Failed, "failed") : call.createReply());
        return call.arguments().value(0).toStringList().join(' ').toStdString();
    };
    const Path files = home.folder(".local/share/Trash/files");
    // GNOME's address for an item in the home trash is its encoded name, with a backquote put
    // before a leading backslash. For a trash elsewhere it is the whole path with backslashes for
    // slashes, in which a space is encoded twice: " " becomes "%20" and then "%2520". KDE's puts
    // "0-" before the name.
    const std::tuple<const char*, Path, const char*> cases[]{
        {"GNOME", files / "a %41#\xFF", "trash:///a%20%2541%23%FF"},
        {"GNOME", files / "\\a", "trash:///%60%5Ca"},
        {"KDE", files / "a.txt", "trash:///0-a.txt"},
        {"GNOME", "/mnt/.Trash-7/files/a (2)", "trash:///%5Cmnt%5C.Trash-7%5Cfiles%5Ca%2520%282%29"},
    };
    for (const auto& [desktop, item, address] : cases) {
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        Workspace::revealInTrash(item, fileManager.client);
        // The refusal makes a second call follow, which must name the item by its plain file
        // address.
        EXPECT_EQ(nextAddress(true), address);
        EXPECT_EQ(nextAddress(false), Files::address(item).toStdString());
    }
}

TEST(Workspace, RevealWithoutABusNeverOpensAFile) {
    const TemporaryFolder folder;
    const OpenedFolders opened;
    // The parent of this item is a file, which must not be opened. The item below is missing too,
    // but its parent is a folder, so that is the one path recorded.
    Workspace::reveal(folder.file("script") / "item");
    Workspace::reveal(folder / "gone");
    EXPECT_EQ(opened.paths, std::vector{folder.path()});
}

} // namespace
} // namespace nelm

#include "WorkspaceTest.moc"
