/*
 * Feeds argument lists to parseCommandLine through one helper and checks either the fields it
 * fills in or the error text it leaves. Accepted lists are compared by value, refused ones by a
 * fragment of the message. Each parse gets a fresh CommandLine and error string, so no setting
 * carries over from one case to the next. The usage and version texts are read directly, without
 * the helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace gravelurk {
namespace {

// Takes the list by value because it grows by one entry here, while the refusal test still reads
// its own list afterwards. No null pointer follows the last argument, unlike in main's argv, so
// the count alone marks the end: {"--lang"} arrives as two entries.
bool parse(std::vector<const char*> arguments, CommandLine& out, std::string& error) {
    arguments.insert(arguments.begin(), "gravelurk");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, error);
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine line;
    std::string error;
    // --frames has to stay in this list: --screenshot and --headless are each refused without it.
    ASSERT_TRUE(parse({"--width",
                       "1136",
                       "--height",
                       "640",
                       "--fullscreen",
                       "--software",
                       "--resources",
                       "/tmp/res",
                       "--frames",
                       "30",
                       "--screenshot",
                       "out.png",
                       "--headless",
                       "--data",
                       "/tmp/saves",
                       "--lang",
                       "ja",
                       "--server",
                       "https://play.example:8443/",
                       "--profile",
                       "ada.json",
                       "--stats",
                       "frames.csv"},
                      line, error))
        << error;
    EXPECT_EQ(line.width, 1136);
    EXPECT_EQ(line.height, 640);
    EXPECT_TRUE(line.fullscreen);
    EXPECT_TRUE(line.softwareRenderer);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.resourceDir, "/tmp/res");
    EXPECT_EQ(line.dataDir, "/tmp/saves");
    EXPECT_EQ(line.language, "ja");
    EXPECT_EQ(line.serverURL, "https://play.example:8443/");
    EXPECT_EQ(line.profilePath, "ada.json");
    EXPECT_EQ(line.frames, 30);
    EXPECT_EQ(line.screenshotPath, "out.png");
    EXPECT_EQ(line.statsPath, "frames.csv");
    EXPECT_FALSE(line.help);
}

TEST(CommandLine, AutoplayPlaysTheChosenLevel) {
    CommandLine line;
    std::string error;
    // --autoplay comes before the --play it depends on, so that rule can't be judged until the
    // later arguments are read. "2-5" splits at the dash into chapter 2 and level 5.
    ASSERT_TRUE(parse({"--autoplay", "--play", "2-5"}, line, error)) << error;
    EXPECT_TRUE(line.autoplay);
    EXPECT_EQ(line.playChapter, 2);
    EXPECT_EQ(line.playLevel, 5);
}

TEST(CommandLine, HelpAndVersionStopBeforeTheRulesBetweenOptions) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        CommandLine line;
        std::string error;
        // The same --screenshot without --frames is an error on its own, so success here shows
        // that the flag wins over that rule.
        ASSERT_TRUE(parse({"--screenshot", "a.png", flag}, line, error)) << flag << ": " << error;
        EXPECT_TRUE(line.help || line.version) << flag;
    }
    // The two literals are joined at compile time, so GRAVELURK_VERSION has to be a quoted string.
    EXPECT_EQ(commandLineVersion(), "gravelurk " GRAVELURK_VERSION);
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = commandLineUsage();
    for (const char* option :
         {"--help", "--version", "--self-check", "--width", "--height", "--fullscreen",
          "--software", "--resources", "--data", "--lang", "--frames", "--screenshot", "--stats",
          "--headless", "--play", "--autoplay", "--profile"}) {
        // A substring search is enough to tell "--play" from "--autoplay", where the dashes stand
        // before "auto".
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, TakesValuesAfterAnEqualsSignAndTheLastOfARepeat) {
    CommandLine line;
    std::string error;
    // Both spellings set the same field: 800 is stored first, then 1024 replaces it.
    ASSERT_TRUE(parse({"--width=800", "--width", "1024", "--lang=ko"}, line, error)) << error;
    EXPECT_EQ(line.width, 1024);
    EXPECT_EQ(line.language, "ko");
}

TEST(CommandLine, RefusesWhatItCannotUseWithAReason) {
    struct Case {
        // Must not be empty, since the first argument labels a failure.
        std::vector<const char*> arguments;
        const char* reason;
    };
    // Several values sit just past a limit: chapters 0 and 6 around 1 to 5, level 11 after 10. An
    // option following --width is not taken as its value, an empty string counts as no value, and
    // trailing characters spoil a number, as in "640px" and "2-5x". With both --headless and
    // --screenshot lacking --frames, the message names --screenshot.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"stray"}, "unknown argument stray"},
        {{"--width", "--fullscreen"}, "--width needs a whole number"},
        {{"--width=abc"}, "--width needs a whole number"},
        {{"--width"}, "--width needs a whole number"},
        {{"--width", "12"}, "from 64 to 16384"},
        {{"--height", "640px"}, "--height needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--play", "6-1"}, "--play needs a chapter from 1 to 5 and a level from 1 to 10"},
        {{"--play", "1-11"}, "--play needs a chapter"},
        {{"--play", "0-1"}, "--play needs a chapter"},
        {{"--play", "2-5x"}, "--play needs a chapter"},
        {{"--play", "25"}, "--play needs a chapter"},
        {{"--resources"}, "--resources needs a value"},
        {{"--data", ""}, "--data needs a value"},
        {{"--lang"}, "--lang needs a value"},
        {{"--profile"}, "--profile needs a value"},
        {{"--lang", "japanese"}, "--lang needs a two-letter language code"},
        {{"--lang", "JA"}, "not JA"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--stats"}, "--stats needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs --frames"},
        {{"--headless"}, "--headless needs --frames"},
        {{"--autoplay"}, "--autoplay needs --play"},
        {{"--server", "127.0.0.1:8260"}, "--server needs an http:// or https:// address"},
        {{"--server", "file:///etc/passwd"}, "--server needs an http://"},
        {{"--server", "http://"}, "--server needs an http://"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse(c.arguments, line, error)) << c.arguments[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gravelurk
