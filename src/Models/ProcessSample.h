// One reading of a running application.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace nelm {

struct ProcessSample {
    std::int32_t pid = 0;
    QString name;
    std::optional<std::uint64_t> memory;
    std::optional<double> cpu; // percent of one processor, so it can pass 100
    bool background = false;

    std::int32_t id() const { return pid; }
    bool operator==(const ProcessSample&) const = default;
};

} // namespace nelm
