// The one error of disk work; its description is what the user is told.
#pragma once

#include <QString>

#include <exception>

namespace nelm {

class MaintenanceError : public std::exception {
public:
    enum Case { protected_, unavailable, changed, invalidPlan, running, trashFailed, verification };

    MaintenanceError(Case value) : case_(value) {}

    const char* what() const noexcept override;
    QString errorDescription() const { return QString::fromUtf8(what()); }
    bool operator==(const MaintenanceError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace nelm
