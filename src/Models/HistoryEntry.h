// One line of the demonstration's history, which lives in memory only.
#pragma once

#include "Models/Bytes.h"
#include "Models/Date.h"

#include <QString>
#include <QUuid>

namespace nelm {

struct HistoryEntry {
    QUuid id;
    Date date;
    QString title;
    int count = 0;
    Bytes bytes = 0;
    QString detail;
    QString result;
    QString errors;

    bool operator==(const HistoryEntry&) const = default;
};

} // namespace nelm
