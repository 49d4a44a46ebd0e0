// One line of a report's scope: something that the analysis covered or left uncovered.
#pragma once

#include <QString>
#include <QUuid>

namespace nelm {

struct AnalysisArea {
    QUuid id = QUuid::createUuid();
    QString title;
    QString detail;
    bool completed = false;

    bool operator==(const AnalysisArea&) const = default;
};

} // namespace nelm
