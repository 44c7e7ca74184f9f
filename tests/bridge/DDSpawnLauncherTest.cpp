#include "bridge/desktop/DDSpawnLauncher.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A helper program in a folder of its own, put first in PATH, that writes its arguments one a
// line; a shell would have run the command hidden in the second argument instead.
TEST(DDSpawnLauncher, StartsTheProgramFromPathWithItsArgumentsAsGiven) {
    TempDirectory folder;
    const std::string program = folder.path() + "gravelurk-test-opener";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args.tmp\"\n"
                              "mv \"$0.args.tmp\" \"$0.args\"\n";
    fs::permissions(program, fs::perms::owner_all);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (folder.path() + ":" + oldPath).c_str(), 1);

    DDSpawnLauncher launcher;
    EXPECT_TRUE(launcher.isAvailable("gravelurk-test-opener"));
    EXPECT_FALSE(launcher.isAvailable("gravelurk-no-such-program"));
    const std::string sneaky = "https://x.test/$(touch " + folder.path() + "pwned);`id`";
    ASSERT_TRUE(launcher.launch({"gravelurk-test-opener", "-a", sneaky}));
    EXPECT_FALSE(launcher.launch({"gravelurk-no-such-program", "x"}));
    EXPECT_FALSE(launcher.launch({}));
    setenv("PATH", oldPath.c_str(), 1);

    // The helper runs on its own; a loaded machine may take a while to start it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(program + ".args") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream written(program + ".args");
    std::stringstream lines;
    lines << written.rdbuf();
    EXPECT_EQ(lines.str(), "-a\n" + sneaky + "\n");
    EXPECT_FALSE(fs::exists(folder.path() + "pwned"));
}

}  // namespace
