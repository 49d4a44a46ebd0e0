// A file or folder found for an application or in a browser profile.
#pragma once

#include "Models/Bytes.h"
#include "Platform/Path.h"

#include <QString>

#include <optional>

namespace nelm {

struct RelatedComponent {
    Path url;
    QString category;
    std::optional<Bytes> bytes;
    QString note;

    bool operator==(const RelatedComponent&) const = default;
};

} // namespace nelm
