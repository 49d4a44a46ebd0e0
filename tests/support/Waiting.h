// Runs the event loop until something has happened.
#pragma once

#include <QTest>

namespace nelm {

// False when the condition still doesn't hold after a time that only a fault would need.
template <typename Condition>
[[nodiscard]] bool waitUntil(Condition condition) {
    constexpr int patienceMilliseconds = 60'000;
    return QTest::qWaitFor([&] { return static_cast<bool>(condition()); }, patienceMilliseconds);
}

} // namespace nelm
