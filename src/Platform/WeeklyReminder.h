// A notification on Mondays at 10:00, kept as a systemd user timer so that it fires while nelm is closed.
// One that was missed is shown after the next login.
#pragma once

#include "Platform/Tool.h"

// Every call waits for system tools, so it belongs in a background task. None throws.
namespace nelm::WeeklyReminder {

enum class Outcome {
    scheduled,
    refused, // the session has no notification service
    failed,
};

// Replaces the reminder if there is one already.
Outcome schedule(const QString& title, const QString& body, const ToolRunner& run = runTool);

void remove(const ToolRunner& run = runTool);

// Asks systemd, so a reminder that was switched off elsewhere reads as off.
bool isScheduled(const ToolRunner& run = runTool);

} // namespace nelm::WeeklyReminder
