// What the live session is doing, and its last message.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "ViewModels/LiveSession.h"

namespace nelm {

View LiveStatus(LiveSession& live);

} // namespace nelm
