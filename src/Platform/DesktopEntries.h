// The applications that the desktop's menu shows, by the file name of the program that each starts.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nelm {

class DesktopEntries {
public:
    // The user's "applications" folder, then the system's.
    static std::vector<Path> standardFolders();

    // An entry hides those of the same name in later folders.
    explicit DesktopEntries(const std::vector<Path>& folders = standardFolders());

    // Reads the entries, unless no folder has changed since the last time.
    void refresh();

    // That of the entry that starts it most plainly, and never that of a shortcut to a web application.
    std::optional<QString> nameOf(const std::string& program) const;

private:
    struct Name {
        QString text;
        qsizetype arguments = 0; // how many its entry gives the program
    };

    void add(const Path& file);

    std::vector<Path> folders_;
    std::vector<std::filesystem::file_time_type> folderDates_;
    std::map<std::string, Name> names_;
};

} // namespace nelm
