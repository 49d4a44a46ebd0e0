// Tells the programs that run a script from those that are applications themselves, and reads the words
// that come before the script.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelm {

namespace Interpreter {

// What an option says of the word after it, or of the rest of its own word.
enum class Follows {
    flag,    // nothing: it stands alone
    value,   // a value of its own, such as "-W ignore" or "-cp x.jar"
    code,    // code or a module, named on the command line or read from the input: then no file is run
    file,    // the file that is run, as "-jar x.jar"
    unknown, // none that the program's help or manual lists: the word after it may be its value
};

// The options of the programs that run another, as space-separated words, as each program's help and
// manual list them. An option of one letter may be joined to the others ("-lne") and to its value
// ("-Wignore") when `joins` is set; a long one to its value by "=" ("--env-file=.env"), or by ":" where
// `afterColon` lists it ("-verbose:gc").
struct Grammar {
    std::string_view names; // file names without a version: "python" stands for "python3.11"
    std::string_view flags;
    std::string_view values;
    std::string_view joined; // whose value, when there is one, is the rest of the same word
    // Whose value, when there is one, follows a colon in the same word, up to the options that "=" gives
    // it: "-javaagent:agent.jar=verbose".
    std::string_view afterColon;
    std::string_view loads; // whose value is a file of code that runs beside the script, as "--import x.mjs"
    std::string_view code;
    std::string_view files;
    bool joins = true;
    std::string_view fileEnding; // when set, a word without it names a class to run, not a file
    bool isMultiCall = false;    // a link to it, or its first argument, names the program that it is
    // A shell that sets its own options by name, as "--name" or "-o name", which then take no value, and
    // unsets them by "+-name", "+o name" or "no" before the name. Neither "-", "_" nor case counts in a name.
    bool setsOptionsByName = false;
    std::string_view inputOptions; // those of its options by name that read the program from the input
};

// Not awk, whose first argument is the program's text itself. Perl's and Ruby's -l and -0 take only
// digits, which no option is, so they read as flags.
inline constexpr std::array<Grammar, 17> grammars{{
    {.names = "bash",
     .flags = "-a -b -e -f -h -k -m -n -p -t -u -v -x -B -C -E -H -P -T -i -l -r -D --debug --debugger "
              "--dump-po-strings --dump-strings --help --login --noediting --noprofile --norc --posix "
              "--pretty-print --restricted --verbose --version",
     .values = "-o +o -O +O --rcfile --init-file",
     .code = "-c -s"},
    {.names = "ash dash hush sh",
     .flags = "-a -b -C -e -E -f -I -i -l -m -n -p -q -u -v -V -x",
     .values = "-o +o",
     .code = "-c -s"},
    {.names = "ksh",
     .flags = "-a -b -e -f -h -i -k -l -m -n -p -r -t -u -v -x -B -C -D -E -G -H",
     .values = "-o +o",
     .code = "-c -s",
     .setsOptionsByName = true},
    {.names = "zsh",
     .flags = "-0 -1 -2 -3 -4 -5 -6 -7 -8 -9 -B -C -D -E -F -G -H -I -J -K -L -M -N -O -P -Q -R -S -T -U -V "
              "-W -X -Y -Z -a -d -e -f -g -h -i -k -l -m -n -p -r -t -u -v -w -x -y --help --version",
     .values = "-o +o --emulate",
     .code = "-c -s",
     .files = "-b",
     .setsOptionsByName = true,
     .inputOptions = "shinstdin stdin"},
    {.names = "csh tcsh",
     .flags = "-d -e -f -F -i -l -m -n -q -v -V -x -X --help --version",
     .joined = "-D",
     .code = "-c -s -t",
     .files = "-b"},
    {.names = "fish",
     .flags = "-h --help -i --interactive -l --login -N --no-config -n --no-execute -P --private "
              "--print-rusage-self --print-debug-categories -v --version",
     .values = "-C --init-command -d --debug -o --debug-output -p --profile --profile-startup -f --features",
     .code = "-c --command"},
    {.names = "perl",
     .flags = "-0 -a -c -f -g -h -l -n -p -s -S -t -T -u -U -v -w -W -X",
     .values = "-I",
     .joined = "-C -d -D -F -i -m -M -V -x",
     .code = "-e -E"},
    {.names = "python",
     .flags = "-b -B -d -E -h -? -i -I -O -P -q -s -S -u -v -V -x --help --version --help-env "
              "--help-xoptions --help-all",
     .values = "-W -X --check-hash-based-pycs",
     .code = "-c -m"},
    // Its letters are not joined, but for "-pe", which is "-p -e".
    {.names = "node nodejs",
     .flags =
         "--abort-on-uncaught-exception --allow-addons --allow-child-process --allow-wasi --allow-worker "
         "--build-snapshot -c --check --completion-bash --cpu-prof --disable-wasm-trap-handler "
         "--disallow-code-generation-from-strings --enable-etw-stack-walking --enable-fips "
         "--enable-source-maps --experimental-eventsource --experimental-import-meta-resolve "
         "--experimental-network-imports --experimental-network-inspection --experimental-permission "
         "--experimental-print-required-tla --experimental-test-coverage --experimental-test-module-mocks "
         "--experimental-vm-modules --experimental-wasm-modules --experimental-websocket --expose-gc "
         "--force-context-aware --force-fips --force-node-api-uncaught-exceptions-policy "
         "--frozen-intrinsics --heap-prof -h --help --huge-max-old-generation-size --insecure-http-parser "
         "--inspect --inspect-brk --inspect-wait -i --interactive --interpreted-frames-native-stack "
         "--jitless --no-addons --no-deprecation --no-experimental-detect-module --no-experimental-fetch "
         "--no-experimental-global-customevent --no-experimental-global-webcrypto "
         "--no-experimental-repl-await --no-experimental-require-module "
         "--no-extra-info-on-fatal-exception --no-force-async-hooks-checks --no-global-search-paths "
         "--enable-network-family-autoselection --no-network-family-autoselection --no-warnings "
         "--node-memory-debug --openssl-legacy-provider --openssl-shared-config --pending-deprecation "
         "--preserve-symlinks --preserve-symlinks-main --prof --prof-process --report-compact "
         "--report-exclude-network --report-on-fatalerror --report-on-signal --report-uncaught-exception "
         "--test --test-force-exit --test-only --throw-deprecation --tls-max-v1.2 --tls-max-v1.3 "
         "--tls-min-v1.0 --tls-min-v1.1 --tls-min-v1.2 --tls-min-v1.3 --trace-atomics-wait "
         "--trace-deprecation --trace-exit --trace-promises --trace-sigint --trace-sync-io --trace-tls "
         "--trace-uncaught --trace-warnings --track-heap-objects --use-bundled-ca --use-openssl-ca "
         "--v8-options -v --version --watch --watch-preserve-output --zero-fill-buffers",
     .values = "--allow-fs-read --allow-fs-write --build-snapshot-config -C --conditions --cpu-prof-dir "
               "--cpu-prof-interval --cpu-prof-name --diagnostic-dir --disable-proto --disable-warning "
               "--dns-result-order --env-file --env-file-if-exists --experimental-default-type "
               "--experimental-policy --experimental-sea-config --heap-prof-dir "
               "--heap-prof-interval --heap-prof-name --heapsnapshot-near-heap-limit --heapsnapshot-signal "
               "--icu-data-dir --input-type --debug-port --inspect-port --inspect-publish-uid "
               "--max-http-header-size --network-family-autoselection-attempt-timeout --openssl-config "
               "--policy-integrity --redirect-warnings --report-directory --report-dir --report-filename "
               "--report-signal --secure-heap --secure-heap-min --snapshot-blob "
               "--test-concurrency --test-name-pattern --test-reporter --test-reporter-destination "
               "--test-shard --test-timeout --title --tls-cipher-list --tls-keylog --trace-event-categories "
               "--trace-event-file-pattern --trace-require-module --unhandled-rejections --use-largepages "
               "--v8-pool-size --watch-path",
     .loads = "-r --require --import --loader --experimental-loader",
     .code = "-e --eval -p --print -pe",
     .joins = false},
    {.names = "ruby",
     .flags =
         "-0 -a -c -d --debug -h --help -l -n -p -s -S -U -v -w -y --yydebug --jit --mjit --yjit --copyright "
         "--verbose --version --enable-all --enable-gems --enable-error_highlight --enable-did_you_mean "
         "--enable-rubyopt --enable-frozen-string-literal --enable-mjit --enable-yjit --disable-all "
         "--disable-gems --disable-error_highlight --disable-did_you_mean --disable-rubyopt "
         "--disable-frozen-string-literal --disable-mjit --disable-yjit",
     .values = "-C -X -E -I -r --encoding --external-encoding --internal-encoding --enable --disable --dump",
     .joined = "-F -i -K -T -W -x",
     .code = "-e"},
    {.names = "php",
     .flags = "-a -n -e -h -i -l -m -H -s -v -w --ini",
     .values = "-c -d -S -t -z --rf --rc --re --rz --ri",
     .code = "-r -B -R -E --",
     .files = "-f -F"},
    {.names = "lua", .flags = "-i -v -E -W", .values = "-l", .code = "-e"},
    {.names = "gjs",
     .flags = "-h --help --version --jsversion -m --module -d --debugger --profile",
     .values = "-I --include-path -C --coverage-prefix --coverage-output",
     .code = "-c --command"},
    {.names = "java",
     .flags =
         "-server -client -zero -dcevm --list-modules --dry-run --validate-modules -verbose -version "
         "--version -showversion --show-version --show-module-resolution -? -h -help --help --help-extra "
         "-ea -enableassertions -da -disableassertions -esa -enablesystemassertions -dsa "
         "-disablesystemassertions -disable-@files --enable-preview",
     .values = "-cp -classpath --class-path -p --module-path --upgrade-module-path --add-modules "
               "--enable-native-access -d --describe-module --add-reads --add-exports --add-opens "
               "--limit-modules --patch-module --source",
     .joined = "-D -X",
     .afterColon =
         "-verbose -ea -enableassertions -da -disableassertions -javaagent -agentlib -agentpath -splash",
     .loads = "-javaagent -agentpath",
     .code = "-m --module",
     .files = "-jar",
     .fileEnding = ".java"},
    {.names = "tclsh wish",
     .flags = "-sync",
     .values = "-encoding -colormap -display -geometry -name -use -visual",
     .joins = false},
    {.names = "mono",
     .flags = "--aot --debug --profile --trace --jitmap --verbose -v --help -h --version -V --llvm --nollvm "
              "--handlers --help-devel --no-x86-stack-align --breakonex --compile-all --stats --desktop "
              "--full-aot --full-aot-interp --interpreter --hybrid-aot --ffast-math --server --use-map-jit "
              "--verify-all",
     .values = "--config --break --compile",
     .joins = false},
    // Of its programs only the shells run another.
    {.names = "busybox", .isMultiCall = true},
}};

// The program that loads the others' libraries, which runs the one named after its options.
inline constexpr Grammar dynamicLoader{
    .flags = "--list --verify --inhibit-cache --list-tunables --list-diagnostics --help --version",
    .values = "--library-path --glibc-hwcaps-prepend --glibc-hwcaps-mask --inhibit-rpath --audit --preload "
              "--argv0",
    .joins = false};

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
        return &dynamicLoader;
    const std::string_view bare = name.substr(0, name.find_first_of("0123456789-"));
    const auto found = std::ranges::find_if(
        grammars, [&](const Grammar& grammar) { return !bare.empty() && hasWord(grammar.names, bare); });
    return found == grammars.end() ? nullptr : &*found;
}

// Whether a shell's option by name, set or unset, has it read its program from the input: "--stdin",
// "-o sh_in_stdin", "+o nostdin".
inline bool readsInput(const Grammar& grammar, std::string_view name, bool sets) {
    std::string bare;
    for (const char character : name)
        if (character != '-' && character != '_')
            bare += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    if (bare.starts_with("no") && hasWord(grammar.inputOptions, std::string_view(bare).substr(2))) {
        bare.erase(0, 2);
        sets = !sets;
    }
    return sets && hasWord(grammar.inputOptions, bare);
}

inline Follows follows(const Grammar& grammar, std::string_view option) {
    if (hasWord(grammar.code, option))
        return Follows::code;
    if (hasWord(grammar.files, option))
        return Follows::file;
    if (hasWord(grammar.values, option) || hasWord(grammar.joined, option) || hasWord(grammar.loads, option))
        return Follows::value;
    return hasWord(grammar.flags, option) ? Follows::flag : Follows::unknown;
}

// What a program runs, by the words that come after its own name.
struct Runs {
    std::optional<std::string_view> file; // the word that names it
    // Code, a module or a class named on the command line, or a program read from the input.
    bool code = false;
    // False when an option that the table doesn't know comes before `file`, which may then be its value.
    bool isCertain = true;
    std::vector<std::string_view> loaded; // files of code that options load beside it
};

inline std::string_view fileNameOf(std::string_view word) {
    return word.substr(std::min(word.rfind('/') + 1, word.size()));
}

// The words after the one that names what is run are that program's own arguments.
inline Runs runs(const Grammar& grammar, std::span<const std::string_view> words) {
    if (grammar.isMultiCall) {
        // "sh -c …" through a link, "busybox sh -c …", and "-sh" as a login shell.
        std::string_view program = fileNameOf(words.empty() ? "" : words.front());
        if (program.starts_with('-'))
            program.remove_prefix(1);
        if (hasWord(grammar.names, program) && words.size() > 1)
            return runs(grammar, words.subspan(1));
        const Grammar* shell = grammarOf("sh");
        return hasWord(shell->names, program) ? runs(*shell, words) : Runs{};
    }
    Runs found;
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string_view word = words[index];
        Follows kind = follows(grammar, word);
        // Unless the program's help says otherwise, "-" reads the program from the input and "--" comes
        // before the file.
        if (kind == Follows::unknown && word == "-")
            kind = Follows::code;
        if (kind == Follows::unknown && word == "--")
            kind = Follows::file;
        if (!word.starts_with('-') && !word.starts_with('+')) {
            if (grammar.fileEnding.empty() || word.ends_with(grammar.fileEnding))
                found.file = word;
            else
                found.code = true;
            return found;
        }
        std::string_view option = word;
        std::optional<std::string_view> joinedValue;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != word.npos) {
            option = word.substr(0, equals);
            joinedValue = word.substr(equals + 1);
            kind = follows(grammar, option);
            // Whatever the option, the word after it is not its value.
            if (kind == Follows::unknown)
                kind = Follows::flag;
        } else if (const std::size_t colon = word.find(':');
                   colon != word.npos && hasWord(grammar.afterColon, word.substr(0, colon))) {
            option = word.substr(0, colon);
            joinedValue = word.substr(colon + 1, word.find('=', colon) - colon - 1);
            kind = Follows::value;
        }
        // A shell refuses a name that isn't one of its options.
        if (kind == Follows::unknown && grammar.setsOptionsByName && word.size() > 2 &&
            (word.starts_with("--") || word.starts_with("+-")))
            kind = readsInput(grammar, word.substr(2), word.front() == '-') ? Follows::code : Follows::flag;
        // Joined letters are read in turn, up to the first that isn't a flag: the rest of the word is its
        // value. Digits that a flag's letter doesn't list are its own, as in "-0777".
        std::array<char, 2> letterOption{'-'};
        const bool joins = kind == Follows::unknown && grammar.joins && !word.starts_with("--");
        for (std::size_t letter = 1; joins && letter < word.size() && (letter == 1 || kind == Follows::flag);
             ++letter) {
            letterOption[1] = word[letter];
            option = std::string_view(letterOption.data(), letterOption.size());
            kind = follows(grammar, option);
            if (kind == Follows::unknown && letter > 1 &&
                std::isdigit(static_cast<unsigned char>(word[letter])))
                kind = Follows::flag;
            joinedValue = letter + 1 < word.size() ? std::optional(word.substr(letter + 1)) : std::nullopt;
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (joinedValue || hasWord(grammar.joined, option))
                return joinedValue;
            return ++index < words.size() ? std::optional(words[index]) : std::nullopt;
        };
        switch (kind) {
        case Follows::code: found.code = true; return found;
        case Follows::file: found.file = value(); return found;
        case Follows::value: {
            const auto given = value();
            if (given && hasWord(grammar.loads, option))
                found.loaded.push_back(*given);
            if (given && grammar.setsOptionsByName && (option == "-o" || option == "+o") &&
                readsInput(grammar, *given, word.front() == '-')) {
                found.code = true;
                return found;
            }
            break;
        }
        case Follows::unknown: found.isCertain = false; break;
        case Follows::flag: break;
        }
    }
    return found;
}

} // namespace Interpreter

inline bool isInterpreter(std::string_view name) {
    const Interpreter::Grammar* grammar = Interpreter::grammarOf(name);
    return grammar && !Interpreter::isDynamicLoader(name);
}

} // namespace nelm
