// A sample cleanup candidate.
#pragma once

#include "Models/Bytes.h"
#include "Models/Risk.h"

#include <QString>

namespace nelm {

struct Candidate {
    QString id;
    QString name;
    QString path; // only ever shown
    Bytes bytes = 0;
    int fileCount = 0;
    QString category;
    QString reason;
    Risk risk = Risk::review;

    bool selectable() const { return risk != Risk::protected_; }

    bool operator==(const Candidate&) const = default;
};

} // namespace nelm
