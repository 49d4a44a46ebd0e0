/*
 * Checks what Interpreter makes of a command line: which word is the script, whether the program
 * is code instead, and what else its options load. Each line is split into words, the first word
 * picks the grammar, and that grammar reads the options. Busybox is the exception, as its grammar
 * is picked by name and must then find the program among the words.
 */
#include "Platform/Interpreter.h"

#include "Platform/KernelText.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

// What the words run: the file's word, "code" (or a program read from the input), nothing, or a word after
// "?" that may be the value of an option that the table doesn't know.
std::string runsOf(const Interpreter::Grammar& grammar, std::string_view commandLine) {
    const auto words = KernelText::split(commandLine);
    const Interpreter::Runs runs = Interpreter::runs(grammar, words);
    // Code wins over any file, so a case that expects "code" says nothing about the file.
    if (runs.code)
        return "code";
    // An empty result without "? " means that it certainly runs no file, as with plain "bash".
    return std::string(runs.isCertain ? "" : "? ") + std::string(runs.file.value_or(""));
}

// The command line as words apart, the first naming the program.
TEST(Interpreter, TellsTheFileItRunsFromCodeModulesClassesAndTheValuesOfOptions) {
    // Letters run together are read one by one until one takes a value. In "perl -pie" the "i"
    // takes the "e" as its suffix, so run.pl is the script, while in "-pi -e" the "e" stands alone
    // and takes code. In "bash -eo pipefail" the "o" takes the next word. For zsh, case, "_" and
    // "-" in option names don't matter, and "+" and "no" each invert: "+o nostdin" inverts twice
    // and so reads the input. Node's unknown "--stack-size" leaves open whether 900 is its value
    // or the script, hence "? 900".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sh -e run.sh document", "run.sh"},
        {"bash -eo pipefail run.sh", "run.sh"},
        {"bash +x run.sh", "run.sh"},
        {"bash -lc exec-it run.sh", "code"},
        {"bash -- -run.sh", "-run.sh"},
        {"bash", ""},
        {"sh -s -- -y", "code"},
        {"bash -s stable", "code"},
        {"bash -xs run.sh", "code"},
        {"zsh -b -run.zsh", "-run.zsh"},
        // Its options by name, each a flag, except the one that reads the program from the input.
        {"zsh --no-rcs s.zsh", "s.zsh"},
        {"zsh --emulate sh --NO_RCS --sh-word-split s.zsh", "s.zsh"},
        {"zsh --sh_in-stdin s.zsh", "code"},
        {"zsh --no-stdin s.zsh", "s.zsh"},
        {"zsh +-no-stdin s.zsh", "code"},
        {"zsh -xo stdin s.zsh", "code"},
        {"zsh +o nostdin s.zsh", "code"},
        {"zsh -o no_shinstdin s.zsh", "s.zsh"},
        {"ksh --nounset --posix s.ksh", "s.ksh"},
        {"tcsh -t run.csh", "code"},
        {"python3.11 - run.py", "code"},
        {"python3.11 -u -W ignore run.py", "run.py"},
        {"python3.11 -Wignore -um http.server", "code"},
        {"python3 --check-hash-based-pycs always x.py", "x.py"},
        {"python3 -R x.py", "? x.py"},
        {"perl -MEnglish -I lib run.pl", "run.pl"},
        {"perl -lne print run.pl", "code"},
        {"perl -pi -e s/a/b/ run.pl", "code"},
        {"perl -pie run.pl", "run.pl"},
        {"perl -0777 -l0 run.pl", "run.pl"},
        {"perl -0777ne print run.pl", "code"},
        {"ruby -Ke run.rb", "run.rb"},
        {"ruby -r lib -e puts", "code"},
        {"ruby --encoding=utf-8 run.rb", "run.rb"},
        {"ruby --disable-gems -E utf-8 run.rb", "run.rb"},
        {"node -r hook run.js", "run.js"},
        {"node --eval code run.js", "code"},
        {"node --eval=code run.js", "code"},
        {"node --experimental-loader ./loader.mjs app.js", "app.js"},
        {"node --env-file .env app.js", "app.js"},
        {"node --env-file=.env app.js", "app.js"},
        {"node --inspect-port 9230 app.js", "app.js"},
        {"node -C development app.js", "app.js"},
        {"node --inspect app.js", "app.js"},
        {"node --max-old-space-size=4096 app.js", "app.js"},
        {"node --stack-size 900 app.js", "? 900"},
        {"node -pe 1", "code"},
        {"php -c php.ini -f run.php", "run.php"},
        {"php -r code run.php", "code"},
        {"php -- run.php", "code"},
        {"java -Xmx1g -cp x.jar Main run.java", "code"},
        {"java -cp lib Run.java", "Run.java"},
        {"java -Xss1m -jar x.jar", "x.jar"},
        {"java -server -verbose:gc -jar x.jar", "x.jar"},
        {"java -client -verbose -ea -jar x.jar", "x.jar"},
        {"java -javaagent:agent.jar=verbose -agentlib:jdwp=transport=dt_socket,server=y -jar x.jar", "x.jar"},
        {"java -agentpath:/opt/agent.so -splash:s.png -ea:com.example... -da:Main -esa Run.java", "Run.java"},
        {"java -enableassertions:Main -disableassertions:com.example... -jar x.jar", "x.jar"},
        {"mono --debug app.exe", "app.exe"},
        {"ld-linux-x86-64.so.2 --library-path lib --preload x.so run", "run"},
        {"ld.so --glibc-hwcaps-prepend x86-64-v3 run", "run"},
    };
    for (const auto& [commandLine, expected] : cases) {
        // The name may carry a version, as "python3.11" and "ld-linux-x86-64.so.2" do.
        const Interpreter::Grammar* grammar = Interpreter::grammarOf(KernelText::split(commandLine).front());
        // Stops at the first name without a grammar, since the next line dereferences it.
        ASSERT_TRUE(grammar) << commandLine;
        EXPECT_EQ(runsOf(*grammar, commandLine), expected) << commandLine;
    }
    EXPECT_FALSE(Interpreter::grammarOf("awk"));
    // The loader has a grammar, so that the program it starts can be found, but doesn't count as
    // an interpreter.
    EXPECT_FALSE(isInterpreter("ld.so"));
}

// What an option loads is code that runs beside the script, though it names no script itself.
TEST(Interpreter, KnowsTheCodeThatOptionsLoadBesideTheScript) {
    using Loaded = std::vector<std::string_view>;
    // The files come in the order of the command line, and also when the program itself is code,
    // as with "-e code". An agent's own options are cut off at the "=", so "./agent.jar=verbose"
    // gives "./agent.jar". "-agentlib:jdwp" gives nothing, as it holds a library's name and no
    // path. Files that hold only settings, and folders to search, are left out too.
    const std::pair<std::string_view, Loaded> cases[] = {
        {"node --experimental-loader ./loader.mjs app.js", {"./loader.mjs"}},
        {"node --import=./hook.mjs -r ./a.js -e code", {"./hook.mjs", "./a.js"}},
        {"node --env-file .env app.js", {}},
        {"java -javaagent:./agent.jar=verbose -agentpath:/opt/agent.so -agentlib:jdwp -jar x.jar",
         {"./agent.jar", "/opt/agent.so"}},
        {"ld.so --library-path lib run", {}},
    };
    for (const auto& [commandLine, expected] : cases) {
        const auto words = KernelText::split(commandLine);
        EXPECT_EQ(Interpreter::runs(*Interpreter::grammarOf(words.front()), words).loaded, expected)
            << commandLine;
    }
}

// Its first word, or the one after "busybox", names the program that it is.
TEST(Interpreter, ReadsBusyboxAsTheProgramThatItIs) {
    // A folder before the name and the "-" that marks a login shell are ignored, so "/bin/sh" and
    // "-sh" both read as "sh". A program that interprets nothing, such as sleep, certainly runs no
    // file: its "31" must not be taken for a script.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sh -c sleep 31; true", "code"},
        {"/bin/sh run.sh", "run.sh"},
        {"-sh -s -- -y", "code"},
        {"busybox sh -c sleep", "code"},
        {"/usr/bin/busybox ash -e run.sh", "run.sh"},
        {"sleep 31", ""},
        {"busybox sleep 31", ""},
        {"busybox", ""},
    };
    // The same grammar serves every case, even those whose first word is "sh" or "sleep": the
    // executable is busybox whatever name it was started by.
    const Interpreter::Grammar* busybox = Interpreter::grammarOf("busybox");
    ASSERT_TRUE(busybox);
    for (const auto& [commandLine, expected] : cases)
        EXPECT_EQ(runsOf(*busybox, commandLine), expected) << commandLine;
}

} // namespace
} // namespace nelm
