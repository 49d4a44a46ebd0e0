// Tells the programs that run a script from those that are applications themselves.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace nelm {

// By file name, with or without a version: "python3.11" is one.
inline bool isInterpreter(std::string_view name) {
    static constexpr std::array<std::string_view, 25> interpreters{
        "ash",    "awk",  "bash", "busybox", "csh",  "dash", "fish",   "gawk", "gjs",
        "java",   "ksh",  "lua",  "mawk",    "mono", "node", "nodejs", "perl", "php",
        "python", "ruby", "sh",   "tclsh",   "tcsh", "wish", "zsh"};
    return std::ranges::count(interpreters, name.substr(0, name.find_first_of("0123456789-"))) > 0;
}

} // namespace nelm
