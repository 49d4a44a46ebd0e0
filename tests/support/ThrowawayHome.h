// Points the home, Trash and settings of this process at a temporary folder while it lives.
#pragma once

#include "support/TemporaryFolder.h"

#include <QByteArray>

#include <map>

namespace nelm {

class ThrowawayHome : public TemporaryFolder {
public:
    ThrowawayHome() {
        replace("HOME", path());
        replace("XDG_DATA_HOME", path() / ".local/share");
        replace("XDG_CONFIG_HOME", path() / ".config");
        replace("XDG_CACHE_HOME", path() / ".cache");
    }
    ~ThrowawayHome() {
        for (const auto& [variable, value] : former_)
            qputenv(variable, value);
    }

private:
    void replace(const char* variable, const Path& value) {
        former_[variable] = qgetenv(variable);
        qputenv(variable, QByteArray(value.c_str()));
    }

    std::map<const char*, QByteArray> former_;
};

} // namespace nelm
