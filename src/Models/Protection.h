// One sample protection card.
#pragma once

#include <QString>

namespace nelm {

struct Protection {
    QString id;
    QString name;
    QString symbol;
    QString state;
    QString explanation;
    bool verifiedInDemo = false;

    bool operator==(const Protection&) const = default;
};

} // namespace nelm
