/*
 * Measures a new nelm process, from its launch until its window is painted, and the memory it
 * holds at that point. Each call starts its own message bus and virtual screen, then polls the
 * screen's file for the first sign of the last pixel. Both figures go through this whole start and
 * keep one half of the result.
 */
#include "Platform/KernelText.h"
#include "support/Figure.h"
#include "support/Server.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <thread>

namespace nelm {
namespace {

struct Startup {
    Seconds time;
    std::int64_t residentBytes;
};

// The screen is a file, black at first and the window's size: its last pixel is the last to be painted.
bool isPainted(QFile& screen) {
    constexpr qint64 pixelBytes = 4;
    return screen.seek(screen.size() - pixelBytes) && screen.read(pixelBytes) != QByteArray(pixelBytes, 0);
}

Startup startProgram() {
    // Declared before the servers and so destroyed after them, since both keep files in it.
    const TemporaryFolder temporary;
    const QString folder = temporary.path().c_str();
    const Server bus("dbus-daemon", {"--session", "--print-address", "--address=unix:dir=" + folder});
    const Server display(
        "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1100x760x24", "-fbdir", folder});
    // Unbuffered, because the same bytes are read again and again while another process changes
    // them.
    QFile screen(folder + "/Xvfb_screen0");
    ensure(screen.open(QFile::ReadOnly | QFile::Unbuffered) && !isPainted(screen), "an empty screen");

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", ":" + display.address());
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // Declared after the servers, so it ends the program while they still run, also when the wait
    // below throws.
    const auto end = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });

    const Seconds time = timeOf([&] {
        const QDeadlineTimer patience(std::chrono::seconds(30));
        program.start(QCoreApplication::applicationDirPath() + "/nelm", QStringList());
        while (!isPainted(screen)) {
            ensure(!patience.hasExpired(), "the window to be painted");
            // The pause limits the precision to about a millisecond, and leaves the processor to
            // the program being timed.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const Path status = Path("/proc") / std::to_string(program.processId()) / "status";
    // Read before the guard kills the program, whose status would be gone afterwards.
    return {time, KernelText::bytesOf(KernelText::read(status), "VmRSS:").value()};
}

const Figure startup("startup_ms",
                     [] { return std::chrono::duration<double, std::milli>(startProgram().time).count(); });
const Figure idleMemory("idle_mb", [] { return static_cast<double>(startProgram().residentBytes) / 1e6; });

} // namespace
} // namespace nelm
