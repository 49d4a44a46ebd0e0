// Ends the program's work in good order, however the program ends.
#pragma once

#include <QSocketNotifier>

#include <functional>

namespace nelm {

// One to a process, made on the main thread.
class Termination {
public:
    // Calls `endWork` once, on the main thread: when this object goes, when the display is lost, or on
    // SIGTERM, SIGINT or SIGHUP. A signal then ends the process on the spot, whatever dialog is open.
    explicit Termination(std::function<void()> endWork);
    ~Termination();

private:
    QSocketNotifier requested_;
};

} // namespace nelm
