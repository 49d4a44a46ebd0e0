// Runs a system tool without a shell, with a reduced environment and within fixed limits.
#pragma once

#include "Platform/Path.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace nelm {

struct Tool {
    static constexpr qsizetype maximumOutputBytes = 16'384;

    struct Outcome {
        int status = 0;
        QByteArray output; // the first `maximumOutputBytes` of its standard output
    };

    Path executable; // absolute
    std::vector<std::string> arguments;
    // The caller's variables that the tool needs besides LC_ALL, LANG and PATH, which are fixed.
    std::vector<std::string> inheritedVariables = {};
    std::chrono::milliseconds timeLimit = std::chrono::seconds(3);
};

// Blocks until the tool has ended. Absent when it could not start, died of a signal, ran out of time or
// was stopped; it never outlives the call.
std::optional<Tool::Outcome> runTool(const Tool& tool, std::stop_token stop);

using ToolRunner = std::function<std::optional<Tool::Outcome>(const Tool&, std::stop_token)>;

// The trimmed output of a tool that succeeded; absent when there is none or it isn't UTF-8.
std::optional<QString> textOf(const std::optional<Tool::Outcome>& outcome);

} // namespace nelm
