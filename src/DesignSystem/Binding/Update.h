// Work that brings widgets up to date. However often it is scheduled, it runs once, before the next paint.
#pragma once

#include <QObject>

#include <functional>

namespace nelm {

class Update : public QObject {
public:
    // `settled` is for what must wait until everything has its final place.
    enum class Phase { content, layout, settled };

    Update(QObject* owner, Phase phase, std::function<void()> work);
    ~Update() override;

    void schedule();

    // Runs everything that is scheduled, without waiting for the event loop.
    static void flush();

private:
    // Older first. A view is older than what it contains, so it removes its content before that
    // content can read state that is gone.
    std::pair<Phase, quint64> order_;
    std::function<void()> work_;
};

} // namespace nelm
