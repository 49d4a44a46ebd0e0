/*
 * Builds a map from a program's file name to the name its menu entry shows, by scanning folders
 * for .desktop files. A refresh walks the folders in order and hands each entry that no earlier
 * one hides to `add`, which parses the main group, finds the program in the Exec line and stores
 * the name unless one with as few arguments is known. Lookups only consult that map, so they find
 * nothing before the first refresh.
 */
#include "Platform/DesktopEntries.h"

#include "Platform/Interpreter.h"
#include "Platform/StoredFile.h"
#include "Platform/UserFolders.h"

#include <QHash>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <set>

namespace nelm {
namespace {

namespace fs = std::filesystem;
using Keys = QHash<QString, QString>;

constexpr qsizetype maximumEntryBytes = 1'000'000;

// Only the main group counts: an entry's actions have names and commands of their own.
Keys mainGroupOf(const Path& file) {
    // Absent content becomes empty and yields no keys, so `isVisible` turns the entry down for
    // want of a Type.
    const auto content = QString::fromUtf8(StoredFile::read(file, maximumEntryBytes).value_or(QByteArray()));
    Keys keys;
    bool inMainGroup = false;
    for (const QString& line : content.split('\n')) {
        // The split is at the first equals sign: "Exec=env A=1 edit" gives the key Exec and the
        // value "env A=1 edit". A repeated key keeps its last value.
        if (line.startsWith('['))
            inMainGroup = line.trimmed() == "[Desktop Entry]";
        else if (const qsizetype equals = line.indexOf('='); inMainGroup && equals > 0)
            keys.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return keys;
}

bool isVisible(const Keys& keys) {
    return keys["Type"] == "Application" && keys["NoDisplay"] != "true" && keys["Hidden"] != "true";
}

QString localizedName(const Keys& keys) {
    const QString locale = QLocale().name();
    // For the locale de_DE this tries Name[de_DE], then Name[de], then the plain Name.
    return keys.value("Name[" + locale + ']',
                      keys.value("Name[" + locale.section('_', 0, 0) + ']', keys["Name"]));
}

struct Launch {
    std::string program;
    QStringList arguments;
};

// Looks past launchers and their options, or every script would pass for the first one in the menu.
Launch launchOf(const QString& command) {
    QStringList words = QProcess::splitCommand(command);
    // These only stand for the files to open.
    words.removeIf([](const QString& word) { return word.startsWith('%') || word.startsWith("@@"); });
    // "env LANG=C /usr/bin/edit --new %F" gives "edit" with one argument, "--new". "flatpak run
    // --command=edit org.example.Edit" stops at the option and gives "edit", also with one
    // argument.
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word.startsWith("--command="))
            return {Path(word.section('=', 1).toStdString()).filename(), words};
        const std::string name = Path(word.toStdString()).filename();
        if (!word.startsWith('-') && !word.contains('=') && !isInterpreter(name) && name != "env" &&
            name != "flatpak" && name != "run")
            return {name, words};
    }
    // Nothing but launchers and options was found; `add` refuses the empty program.
    return {};
}

bool opensWebApp(const QString& argument) {
    return argument.contains("--app-id=") || argument.contains("--app=");
}

} // namespace

std::vector<Path> DesktopEntries::standardFolders() {
    const QByteArray configured = qgetenv("XDG_DATA_DIRS");
    // An empty variable counts as unset, and folders that aren't absolute are skipped below.
    const QByteArray shared = configured.isEmpty() ? "/usr/local/share:/usr/share" : configured;
    std::vector<Path> folders{UserFolders::data() / "applications"};
    for (const QByteArray& folder : shared.split(':'))
        if (folder.startsWith('/'))
            folders.push_back(Path(folder.toStdString()) / "applications");
    return folders;
}

DesktopEntries::DesktopEntries(const std::vector<Path>& folders) : folders_(folders) {}

void DesktopEntries::refresh() {
    // A folder that can't be read gets the earliest possible date instead of an exception, so its
    // appearing later counts as a change.
    std::error_code error;
    std::vector<fs::file_time_type> dates;
    dates.reserve(folders_.size());
    for (const Path& folder : folders_)
        dates.push_back(fs::last_write_time(folder, error));
    if (dates == folderDates_)
        return;
    folderDates_ = dates;

    names_.clear();
    // Holds paths relative to their folder. An entry is noted before its visibility is checked, so
    // a user's entry with Hidden=true still hides the system's.
    std::set<Path> seen;
    for (const Path& folder : folders_) {
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && entry != fs::end(entry); entry.increment(error))
            if (entry->path().extension() == ".desktop" &&
                seen.insert(entry->path().lexically_relative(folder)).second)
                add(entry->path());
    }
}

std::optional<QString> DesktopEntries::nameOf(const std::string& program) const {
    const auto found = names_.find(program);
    return found != names_.end() ? std::optional(found->second.text) : std::nullopt;
}

void DesktopEntries::add(const Path& file) {
    const Keys keys = mainGroupOf(file);
    const auto [program, arguments] = launchOf(keys["Exec"]);
    if (!isVisible(keys) || program.empty() || std::ranges::any_of(arguments, opensWebApp))
        return;
    // An entry without arguments replaces one that has two; on a tie the one met first stays.
    if (const auto known = names_.find(program);
        known == names_.end() || arguments.size() < known->second.arguments)
        names_[program] = {localizedName(keys), arguments.size()};
}

} // namespace nelm
