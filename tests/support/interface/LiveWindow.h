// The application's window, with the steps that every test of a live section takes.
#pragma once

#include "support/Maintenance.h"
#include "support/interface/Window.h"

#include <QRegularExpression>

namespace nelm {

class LiveWindow : public Window {
public:
    LiveSession& live() const { return env().live; }

    // Presses a button that asks for a folder, answers with this one and waits for its scan.
    void analyze(const QString& button, const Path& folder) {
        panels.answers = {folder};
        click(button);
        waitForIdle();
    }

    void waitForIdle() {
        if (!waitUntil([this] { return !env().isBusy(); }))
            throw std::runtime_error("the work never ended");
        settle();
    }

    // A file that reads as this size without taking up the room.
    Path sparseFile(const Path& relative, std::uintmax_t size) const {
        Path file = home.file(relative);
        std::filesystem::resize_file(file, size);
        return file;
    }

    // Of the file list's rows that exist at the moment, from the top.
    QStringList listedNames() {
        return names().filter(QRegularExpression("^Selecciona ")).replaceInStrings("Selecciona ", "");
    }

    QStringList selectedNames() const {
        QStringList selected;
        for (const RealItem& item : live().snapshot()->items)
            if (live().selected().contains(item.id))
                selected.append(item.name());
        return selected;
    }

    void scrollToEnd() {
        // A lazy list learns its true height only as its rows come into view.
        for (int round = 0; round < 4; ++round)
            scroll(1'000'000);
    }
    void scrollToTop() { scroll(-1'000'000); }
};

} // namespace nelm
