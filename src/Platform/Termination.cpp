#include "Platform/Termination.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

namespace nelm {
namespace {

// Never closed: a signal that comes while the work is ending must not cut it short.
int requests = -1;
std::function<void()> pendingEnd; // main thread only
std::atomic<bool> displayIsLost = false;
std::atomic<bool> workHasEnded = false;
QtMessageHandler printMessage = nullptr;

void endWorkOnce() {
    if (const auto endWork = std::exchange(pendingEnd, nullptr))
        endWork();
    workHasEnded = true;
    workHasEnded.notify_all();
}

[[noreturn]] void leave(int status) {
    endWorkOnce();
    std::_Exit(status);
}

void request(int /*signal*/) {
    ::eventfd_write(requests, 1);
}

// When an X display is lost, Qt calls exit(). That destroys the caller's thread-local objects first, while
// the statics that the workers read are still there.
struct ExitWatch {
    ~ExitWatch() {
        if (pendingEnd)
            leave(EXIT_FAILURE);
    }
};

// When a Wayland display is lost, Qt calls _exit() from any thread, and its warning is the only notice.
void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    printMessage(type, context, text);
    if (!text.startsWith("The Wayland connection"))
        return;
    displayIsLost = true;
    if (::gettid() == ::getpid()) {
        endWorkOnce();
    } else {
        request(SIGHUP);
        workHasEnded.wait(false);
    }
}

} // namespace

Termination::Termination(std::function<void()> endWork)
    : requested_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), QSocketNotifier::Read) {
    requests = static_cast<int>(requested_.socket());
    pendingEnd = std::move(endWork);
    QObject::connect(&requested_, &QSocketNotifier::activated,
                     [] { leave(displayIsLost ? EXIT_FAILURE : EXIT_SUCCESS); });
    std::signal(SIGTERM, request);
    std::signal(SIGINT, request);
    // Unless nohup has asked for hang-ups to be ignored.
    if (std::signal(SIGHUP, request) == SIG_IGN)
        std::signal(SIGHUP, SIG_IGN);
    thread_local const ExitWatch watch;
    printMessage = qInstallMessageHandler(watchMessage);
}

Termination::~Termination() {
    endWorkOnce();
}

} // namespace nelm
