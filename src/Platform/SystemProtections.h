// Read-only queries about the system's protections, which need no privileges.
#pragma once

#include "Platform/Tool.h"

// Each runs one tool, and its answer is absent unless there is evidence one way or the other.
namespace nelm::SystemProtections {

// Whether all of the root file system lies on dm-crypt.
std::optional<bool> isDiskEncrypted(const ToolRunner& run, const std::stop_token& stop,
                                    const Path& blockDevices = "/sys/class/block",
                                    const Path& btrfsFileSystems = "/sys/fs/btrfs");

// Whether programs are assessed before they may run. Linux has no such policy of its own.
std::optional<bool> isAssessmentEnabled(const ToolRunner& run, const std::stop_token& stop);

// Whether firewalld or ufw is at work.
std::optional<bool> isFirewallEnabled(const ToolRunner& run, const std::stop_token& stop,
                                      const Path& ufwSettings = "/etc/ufw/ufw.conf");

} // namespace nelm::SystemProtections
