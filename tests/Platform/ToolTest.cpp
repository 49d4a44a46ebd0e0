/*
 * Runs small real tools through runTool and checks their text, environment, output limit, time
 * limit and cancellation. Most go through script, which wraps shell text in a Tool with a generous
 * limit; the others name a program directly, without a shell between.
 */
#include "Platform/Tool.h"

#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <gmock/gmock.h>

#include <future>

namespace nelm {
namespace {

using namespace std::chrono_literals;

Tool script(const std::string& text) {
    return {"/bin/sh", {"-c", text}, {}, 60s};
}

TEST(Tool, GivesTextOnlyForASuccessfulToolWithValidOutput) {
    // Output is kept up to 16,384 bytes. Padding x to 16,383 and adding the two bytes of é makes
    // 16,385, so the letter is cut in half and the text is invalid. A bare echo isn't looked up in
    // PATH, and $HOME reaches the program unexpanded.
    const std::pair<Tool, std::optional<QString>> cases[] = {
        {script("printf ' \\n sí \\n'; echo noise >&2"), "sí"},
        {script("echo on; exit 1"), std::nullopt},
        {script("echo on; kill -KILL $$"), std::nullopt},
        {script("true"), std::nullopt},
        {script("printf 'on\\377'"), std::nullopt},
        {script("printf '%16383sé' x"), std::nullopt},
        {{"/nonexistent/tool", {}}, std::nullopt},
        {{"echo", {"relative"}}, std::nullopt},
        {{"/bin/echo", {"$HOME; *"}}, "$HOME; *"},
    };
    for (const auto& [tool, expected] : cases)
        EXPECT_EQ(textOf(runTool(tool, {})), expected) << testing::PrintToString(tool.arguments);
}

TEST(Tool, PassesOnOnlyTheVariablesAskedFor) {
    const auto variables = [](const Tool& tool) { return textOf(runTool(tool, {})).value().split('\n'); };
    EXPECT_THAT(variables({"/usr/bin/env", {}}),
                testing::UnorderedElementsAre("LC_ALL=C", "LANG=C", "PATH=/usr/bin:/bin:/usr/sbin:/sbin"));
    const QStringList extended = variables({"/usr/bin/env", {}, {"HOME", "NEVER_SET"}});
    // The three fixed variables and HOME; one that isn't set adds no entry.
    EXPECT_EQ(extended.size(), 4);
    EXPECT_THAT(extended, testing::Contains("HOME=" + qEnvironmentVariable("HOME")));
}

TEST(Tool, DrainsMoreOutputThanAPipeHoldsAndKeepsItsStart) {
    const auto outcome = runTool(script("echo first; head -c 3000000 /dev/zero"), {});
    ASSERT_TRUE(outcome);
    // Status 0 shows that the tool could write everything, though only the start is kept.
    EXPECT_EQ(outcome->status, 0);
    EXPECT_EQ(outcome->output.size(), 16'384);
    EXPECT_TRUE(outcome->output.startsWith("first\n"));
}

TEST(Tool, GivesUpOnASilentOrEndlessToolAtItsTimeLimit) {
    EXPECT_FALSE(runTool({"/bin/sleep", {"1000"}, {}, 100ms}, {}));
    // Keeps writing without end, so the limit must hold while output flows too.
    EXPECT_FALSE(runTool({"/usr/bin/yes", {}, {}, 100ms}, {}));
}

TEST(Tool, KillsAndReapsAStoppedToolThatIgnoresTermination) {
    const TemporaryFolder folder;
    const Path pidFile = folder.file("pid", "");
    std::stop_source stop;
    // An ignored signal stays ignored across exec, so sleep ignores TERM as well, under the pid
    // already written.
    auto outcome = std::async(std::launch::async, runTool,
                              script("trap '' TERM; echo $$ > " + pidFile.native() + "; exec sleep 1000"),
                              stop.get_token());
    // The line break shows that the whole number has been written.
    ASSERT_TRUE(waitUntil([&] { return contentOf(pidFile).ends_with('\n'); }));
    const Path process = "/proc/" + std::to_string(std::stoi(contentOf(pidFile)));
    EXPECT_TRUE(exists(process));

    stop.request_stop();

    EXPECT_FALSE(outcome.get());
    // A killed process that nobody has reaped would still have its folder in /proc.
    EXPECT_FALSE(exists(process));
}

} // namespace
} // namespace nelm
