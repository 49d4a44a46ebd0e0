// Checks that a bundle, or a lone executable, is as it was when it was signed.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <optional>
#include <stop_token>

namespace nelm::CodeSignature {

// The team that the signing certificate confirms; absent when the signature is ad hoc or names none.
// Throws Unverified, Cancelled or std::system_error.
std::optional<QString> verify(const Path& url, const std::stop_token& stop);

} // namespace nelm::CodeSignature
