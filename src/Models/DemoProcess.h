// One row of the sample process list.
#pragma once

#include <QString>

namespace nelm {

struct DemoProcess {
    QString id;
    QString name;
    double cpu = 0; // percent
    QString memory;
    bool background = false;
    bool login = false;

    bool operator==(const DemoProcess&) const = default;
};

} // namespace nelm
