// A sample installed application.
#pragma once

#include "Models/Candidate.h"

#include <vector>

namespace nelm {

// Plain values that own their list of components, so a copy shares no list with its source, and
// equality goes through every field and component.
struct DemoApplication {
    QString id;
    QString name;
    QString developer;
    QString symbol;
    Bytes bytes = 0;
    Bytes dataBytes = 0;
    int installedDaysAgo = 0;
    bool unused = false;
    bool protected_ = false;
    bool remnant = false;
    std::vector<Candidate> components;

    bool operator==(const DemoApplication&) const = default;
};

} // namespace nelm
