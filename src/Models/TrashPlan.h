// One reviewed batch of a snapshot's items.
#pragma once

#include "Models/RealItem.h"

#include <vector>

namespace nelm {

struct TrashPlan {
    QUuid id;
    QUuid snapshotID;
    Date created;
    std::vector<RealItem> items;

    Bytes bytes() const { return totalBytes(items); }
};

} // namespace nelm
