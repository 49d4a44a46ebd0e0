// The sheet in which uninstalling a sample application is simulated.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "ViewModels/DemoSession.h"

namespace nelm {

View ApplicationDetail(DemoSession& session, const DemoApplication& application, const Action& dismiss);

// The bundle and its data together.
inline Bytes footprint(const DemoApplication& application) {
    return saturatingSum(application.bytes, application.dataBytes);
}

} // namespace nelm
