// Usage: repeated_analysis DISK ITEMS RUNS
// Analyses a folder in place of the startup disk, and prints the resident bytes after each run.
#include "Platform/KernelText.h"
#include "support/Figure.h"
#include "support/interface/LiveWindow.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    using namespace nelm;
    const QApplication application(argc, argv);
    const Path disk = argv[1];
    const std::size_t itemCount = std::stoul(argv[2]);
    const int runCount = std::stoi(argv[3]);

    LiveWindow window;
    // Whatever folder the session asks about, the targets come from `disk`.
    window.restart({.targets = [disk](const Path&) { return DiskAnalysis::startupTargets(disk); }});
    Workbench& work = window.env().work;
    work.authorizeDisk("/");
    for (int run = 0; run < runCount; ++run) {
        // The button changes its name once there is a report, so only run 0 uses the first one.
        window.click(run == 0 ? "Analitza el Mac" : "Torna a analitzar");
        window.waitForIdle();
        // The files are spread over several snapshots, so their sizes are added up: four of 45,000
        // make 180,000.
        std::size_t listed = 0;
        for (const SharedSnapshot& snapshot : work.report()->snapshots)
            listed += snapshot->items.size();
        ensure(listed >= itemCount && window.shows("Veure detalls"), "a report of every file");
        // One line for each run, read while the report is still held, so its memory is included.
        std::cout << KernelText::bytesOf(KernelText::read("/proc/self/status"), "VmRSS:").value() << '\n';
    }
    BackgroundTask::stopAll();
}
