// Says who signed an application.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <stop_token>

namespace nelm::AppAttribution {

// Never throws: a check that fails or is stopped leaves the signature unverified.
QString signer(const Path& url, const std::stop_token& stop = {});

} // namespace nelm::AppAttribution
