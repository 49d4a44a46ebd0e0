// Tells the programs that run a script from those that are applications themselves, and reads the words
// that come before the script.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace nelm {

namespace Interpreter {

// What an option says of the word after it, or of the rest of its own word.
enum class Follows {
    flag,  // nothing: it stands alone
    value, // a value of its own, such as "-W ignore" or "-cp x.jar"
    code,  // code or a module, named on the command line: then no file is run
    file,  // the file that is run, as "-jar x.jar"
};

// The options of the programs that run another, as space-separated words. An option of one letter may be
// joined to the others ("-lne") and to its value ("-Wignore") when `joins` is set.
struct Grammar {
    std::string_view names; // file names without a version: "python" stands for "python3.11"
    std::string_view code;
    std::string_view values;
    std::string_view joined; // whose value, when there is one, is the rest of the same word
    std::string_view files;
    bool joins = true;
    std::string_view fileEnding; // when set, a word without it names a class to run, not a file
};

// Not awk, whose first argument is the program's text itself.
inline constexpr std::array<Grammar, 14> grammars{{
    {"ash bash dash ksh sh zsh", "-c", "-o -O +o +O --rcfile --init-file"},
    {"csh tcsh", "-c"},
    {"fish", "-c --command", "-C --init-command"},
    // Perl's -l and -0 take only digits, which no option is, so they read as flags.
    {"perl", "-e -E", "-I", "-C -d -D -F -i -m -M -x"},
    {"python", "-c -m", "-W -X"},
    {"node nodejs", "-e -p --eval --print", "-r --require --import --loader"},
    {"ruby", "-e", "-C -E -I -r", "-F -i -K -T -W -x"},
    {"php", "-r -B -R -E", "-c -d -S -t -z", "", "-f"},
    {"lua", "-e", "-l"},
    {"gjs", "-c --command", "-I --include-path"},
    {"java", "-m --module",
     "-cp -classpath --class-path -p --module-path --upgrade-module-path --add-modules --source", "", "-jar",
     false, ".java"},
    {"tclsh wish", "", "-encoding"},
    {"busybox mono"},
    // The program that loads the others' libraries, which runs the one named after its options.
    {"", "",
     "--argv0 --audit --glibc-hwcaps-mask --glibc-hwcaps-prefix --inhibit-rpath --library-path --preload", "",
     "", false},
}};

inline bool hasWord(std::string_view words, std::string_view word) {
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        if (words.substr(start, end - start) == word)
            return true;
        start = end + 1;
    }
    return false;
}

// "ld.so", "ld-linux-x86-64.so.2", "ld-musl-x86_64.so.1".
inline bool isDynamicLoader(std::string_view name) {
    return (name.starts_with("ld-") || name.starts_with("ld.")) && name.find(".so") != std::string_view::npos;
}

// By file name, with or without a version: "python3.11" is one. Absent for a program that runs no other.
inline const Grammar* grammarOf(std::string_view name) {
    if (isDynamicLoader(name))
        return &grammars.back();
    const std::string_view bare = name.substr(0, name.find_first_of("0123456789-"));
    const auto found = std::ranges::find_if(
        grammars, [&](const Grammar& grammar) { return !bare.empty() && hasWord(grammar.names, bare); });
    return found == grammars.end() ? nullptr : &*found;
}

inline Follows follows(const Grammar& grammar, std::string_view option) {
    if (hasWord(grammar.code, option))
        return Follows::code;
    if (hasWord(grammar.values, option) || hasWord(grammar.joined, option))
        return Follows::value;
    return hasWord(grammar.files, option) ? Follows::file : Follows::flag;
}

// What a program runs, by the words that come after its own name.
struct Runs {
    std::optional<std::string_view> file; // the word that names it
    bool code = false;                    // code, a module or a class named on the command line
};

// The words after the one that names what is run are that program's own arguments.
inline Runs runs(const Grammar& grammar, std::span<const std::string_view> words) {
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string_view word = words[index];
        if (word == "-") // it reads the program from its input
            return {};
        if (word == "--")
            return index + 1 < words.size() ? Runs{.file = words[index + 1]} : Runs{};
        std::string_view option = word;
        Follows kind = follows(grammar, word);
        if (kind == Follows::flag && !word.starts_with('-') && !word.starts_with('+'))
            return grammar.fileEnding.empty() || word.ends_with(grammar.fileEnding) ? Runs{.file = word}
                                                                                    : Runs{.code = true};
        // Joined letters are read in turn, up to the first that takes a value: the rest of the word is it.
        std::string_view joinedValue;
        std::array<char, 2> letterOption{'-'};
        const bool joins = kind == Follows::flag && grammar.joins && !word.starts_with("--");
        for (std::size_t letter = 1; joins && letter < word.size() && kind == Follows::flag; ++letter) {
            letterOption[1] = word[letter];
            option = std::string_view(letterOption.data(), letterOption.size());
            kind = follows(grammar, option);
            joinedValue = word.substr(letter + 1);
        }
        if (kind == Follows::code)
            return {.code = true};
        if (kind == Follows::file && !joinedValue.empty())
            return {.file = joinedValue};
        if (kind == Follows::flag || !joinedValue.empty() || hasWord(grammar.joined, option))
            continue;
        if (++index < words.size() && kind == Follows::file)
            return {.file = words[index]};
    }
    return {};
}

} // namespace Interpreter

inline bool isInterpreter(std::string_view name) {
    const Interpreter::Grammar* grammar = Interpreter::grammarOf(name);
    return grammar && !Interpreter::isDynamicLoader(name);
}

} // namespace nelm
