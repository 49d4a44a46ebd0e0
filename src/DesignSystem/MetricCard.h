// One measured quantity as a tile between two hairlines.
#pragma once

#include "DesignSystem/Layout/View.h"

namespace nelm {

struct Metric {
    QString title;
    QString symbol;
    Value<QString> value;
    Value<QString> detail;
    Value<std::optional<double>> fraction; // of a whole; no bar without it
    Value<QString> note;
};

View MetricCard(const Metric& metric);

} // namespace nelm
