#include "Platform/Interpreter.h"

#include "Platform/KernelText.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

// The command line as words apart, and what it runs: the file's word, "code", or nothing.
TEST(Interpreter, TellsTheFileItRunsFromCodeModulesClassesAndTheValuesOfOptions) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sh -e run.sh document", "run.sh"},
        {"bash -eo pipefail run.sh", "run.sh"},
        {"bash +x run.sh", "run.sh"},
        {"bash -lc exec-it run.sh", "code"},
        {"bash -- -run.sh", "-run.sh"},
        {"bash", ""},
        {"python3.11 - run.py", ""},
        {"python3.11 -u -W ignore run.py", "run.py"},
        {"python3.11 -Wignore -um http.server", "code"},
        {"perl -MEnglish -I lib run.pl", "run.pl"},
        {"perl -lne print run.pl", "code"},
        {"perl -pi -e s/a/b/ run.pl", "code"},
        {"perl -pie run.pl", "run.pl"},
        {"ruby -Ke run.rb", "run.rb"},
        {"ruby -r lib -e puts", "code"},
        {"node -r hook run.js", "run.js"},
        {"node --eval code run.js", "code"},
        {"php -c php.ini -f run.php", "run.php"},
        {"php -r code run.php", "code"},
        {"java -Xmx1g -cp x.jar Main run.java", "code"},
        {"java -cp lib Run.java", "Run.java"},
        {"java -Xss1m -jar x.jar", "x.jar"},
        {"ld-linux-x86-64.so.2 --library-path lib --preload x.so run", "run"},
    };
    for (const auto& [commandLine, expected] : cases) {
        const auto words = KernelText::split(commandLine);
        const Interpreter::Grammar* grammar = Interpreter::grammarOf(words.front());
        ASSERT_TRUE(grammar) << commandLine;
        const Interpreter::Runs runs = Interpreter::runs(*grammar, words);
        EXPECT_EQ(runs.code ? "code" : runs.file.value_or(""), expected) << commandLine;
    }
    EXPECT_FALSE(Interpreter::grammarOf("awk"));
    EXPECT_FALSE(isInterpreter("ld.so"));
}

} // namespace
} // namespace nelm
