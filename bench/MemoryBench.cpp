#include "support/Figure.h"
#include "support/Server.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>

namespace nelm {
namespace {

constexpr int itemCount = 180'000;
constexpr int runCount = 10;

// Four targets of 300 folders each. One file in a hundred is a copy of the one before it.
struct Disk : TemporaryFolder {
    Disk() {
        for (int number = 0; number < itemCount; ++number) {
            const Path parent = Path("target-" + std::to_string(number / (itemCount / 4))) / "Documents" /
                                ("folder-" + std::to_string(number % 300));
            std::filesystem::resize_file(file(parent / ("document-" + std::to_string(number) + ".txt"), ""),
                                         number % 100 == 99 ? number - 1 : number);
        }
    }
};

// In a new process each time, where nothing that other figures have freed can be used again.
const Figure afterRuns("memory_after_runs", [] {
    static const Disk disk;
    const Server display("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1100x760x24"});
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start("env", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:" + display.address(),
                          QCoreApplication::applicationDirPath() + "/repeated_analysis", disk.path().c_str(),
                          QString::number(itemCount), QString::number(runCount)});
    program.waitForFinished(-1);
    const QByteArrayList resident = program.readAll().trimmed().split('\n');
    ensure(resident.size() == runCount, "every run to end");
    return resident.last().toDouble() / resident.first().toDouble();
});

} // namespace
} // namespace nelm
