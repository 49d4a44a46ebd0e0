// Tells the programs that run a script from those that are applications themselves.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace nelm {

// By file name, with or without a version: "python3.11" is one.
inline bool isInterpreter(std::string_view name) {
    // Not awk, whose first argument is the program's text itself.
    static constexpr std::array<std::string_view, 22> interpreters{
        "ash",  "bash",   "busybox", "csh", "dash",   "fish", "gjs", "java",  "ksh",  "lua",  "mono",
        "node", "nodejs", "perl",    "php", "python", "ruby", "sh",  "tclsh", "tcsh", "wish", "zsh"};
    return std::ranges::count(interpreters, name.substr(0, name.find_first_of("0123456789-"))) > 0;
}

// The program that loads the others' libraries, which runs the one named after its options: "ld.so",
// "ld-linux-x86-64.so.2", "ld-musl-x86_64.so.1".
inline bool isDynamicLoader(std::string_view name) {
    return (name.starts_with("ld-") || name.starts_with("ld.")) && name.find(".so") != std::string_view::npos;
}

// An option of an interpreter or of the loader that comes before code or a value, not the file to run.
inline bool takesValue(std::string_view option) {
    static constexpr std::array<std::string_view, 8> options{"-c",
                                                             "--argv0",
                                                             "--audit",
                                                             "--glibc-hwcaps-mask",
                                                             "--glibc-hwcaps-prefix",
                                                             "--inhibit-rpath",
                                                             "--library-path",
                                                             "--preload"};
    return std::ranges::count(options, option) > 0;
}

} // namespace nelm
