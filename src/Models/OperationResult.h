// One line of the history of real cleanups.
#pragma once

#include "Models/Date.h"
#include "Platform/Path.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace nelm {

struct OperationResult {
    QUuid id = QUuid::createUuid();
    Date date = now();
    QString name;
    bool moved = false;
    QString detail;
    std::optional<Path> trashURL;

    bool operator==(const OperationResult&) const = default;
};

} // namespace nelm
