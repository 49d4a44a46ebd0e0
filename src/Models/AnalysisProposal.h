// Something that a report suggests looking at. It leads to a review and changes nothing itself.
#pragma once

#include "Models/Localized.h"
#include "Models/RealItem.h"

#include <vector>

namespace nelm {

struct AnalysisProposal {
    enum class Action { files, applications, storage, performance, protection };

    QString id; // unique within a report
    QString title;
    QString detail;
    Action action = Action::files;
    std::vector<RealItem> items;
    std::optional<Path> root; // the analysed folder that the items come from
    std::optional<QString> settings;

    Bytes bytes() const { return totalBytes(items); }

    QString category() const {
        if (action == Action::performance)
            return tr("Rendiment");
        return action == Action::protection ? tr("Proteccions") : tr("Espai");
    }
};

} // namespace nelm
