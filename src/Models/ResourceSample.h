// One reading of how busy the machine is. A figure that could not be read is absent, never zero.
#pragma once

#include "Models/Bytes.h"
#include "Models/Date.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace nelm {

struct ResourceSample {
    QUuid id;
    Date date;
    std::optional<double> cpu; // percent of the whole machine, since the previous reading
    std::optional<Bytes> memoryUsed;
    Bytes memoryTotal = 0;
    std::optional<Bytes> swap;
    QString pressure;
    std::optional<std::uint64_t> pageIns; // since start-up
    std::optional<std::uint64_t> pageOuts;

    bool operator==(const ResourceSample&) const = default;
};

} // namespace nelm
