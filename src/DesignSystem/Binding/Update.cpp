/*
 * Keeps the scheduled updates in one map, sorted by phase and then by age, and empties it from a
 * single posted event or a direct flush(); a destroyed update takes itself out.
 */
#include "DesignSystem/Binding/Update.h"

#include <QCoreApplication>
#include <QEvent>

#include <map>

namespace nelm {
namespace {

class Queue : public QObject {
public:
    std::map<std::pair<Update::Phase, quint64>, Update*> updates;
    quint64 created = 0;

    void post() {
        if (!std::exchange(posted_, true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

private:
    void customEvent(QEvent*) override {
        posted_ = false;
        Update::flush();
    }

    bool posted_ = false;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

} // namespace

Update::Update(QObject* owner, Phase phase, std::function<void()> work)
    : QObject(owner), order_(phase, ++queue().created), work_(std::move(work)) {}

Update::~Update() {
    queue().updates.erase(order_);
}

void Update::schedule() {
    queue().updates.emplace(order_, this);
    queue().post();
}

void Update::flush() {
    auto& updates = queue().updates;
    // Each update leaves the map before its work runs, so that work may schedule it again. The
    // loop looks for the first entry anew each time, so newly scheduled work of an earlier phase
    // goes ahead.
    while (!updates.empty())
        updates.extract(updates.begin()).mapped()->work_();
}

} // namespace nelm
