// Notes which properties a function reads, and calls back the first time one of them changes.
#pragma once

#include <QProperty>

#include <functional>
#include <utility>

namespace nelm {

class Tracker {
public:
    // The callback runs in the middle of somebody's assignment: it should only take note.
    explicit Tracker(std::function<void()> changed) : changed_(std::move(changed)) {}

    void track(std::function<void()> read) {
        read_ = std::move(read);
        // Qt evaluates a binding again at every change. Only the first evaluation reads.
        revision_.setBinding([this] {
            if (const auto pending = std::exchange(read_, nullptr)) {
                pending();
                return changes_;
            }
            changed_();
            return ++changes_;
        });
    }

    // Makes whoever is being tracked now depend on everything this tracker saw.
    void passOn() const { (void)revision_.value(); }

private:
    std::function<void()> changed_;
    std::function<void()> read_;
    quint64 changes_ = 0;
    QProperty<quint64> revision_;
};

} // namespace nelm
