// A named share of the sample disk.
#pragma once

#include <QString>

namespace nelm {

struct DiskCategory {
    QString id;
    QString name;
    double gigabytes = 0;

    bool operator==(const DiskCategory&) const = default;
};

} // namespace nelm
