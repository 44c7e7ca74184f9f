/*
 * Builds temporary folder trees to check which resource folder a program path leads to and which
 * file an incomplete folder is said to lack. Both tests change the tree between calls and ask
 * again, so the order of the steps matters.
 */
#include "app/InstallLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"

namespace gravelurk {
namespace {

TEST(InstallLayout, AnInstalledProgramReadsTheResourcesBesideIt) {
    TempDirectory root;
    const std::filesystem::path prefix = std::filesystem::path(root.path()) / "opt" / "game";
    std::filesystem::create_directories(prefix / "bin");
    const std::string program = (prefix / "bin" / "gravelurk").string();
    EXPECT_EQ(defaultResourceDir(program, "/build/Resources"), "/build/Resources")
        << "no share/gravelurk beside the program: the build's folder";

    const std::filesystem::path installed = prefix / "share" / "gravelurk" / "Resources";
    std::filesystem::create_directories(installed);
    EXPECT_EQ(defaultResourceDir(program, "/build/Resources"), installed.string());
    // The installed folder exists by now, yet an empty program path still gives the fallback.
    EXPECT_EQ(defaultResourceDir("", "/build/Resources"), "/build/Resources");
    EXPECT_FALSE(runningProgramPath().empty());
}

TEST(InstallLayout, AResourceFolderNamesTheFirstFileItLacks) {
    TempDirectory folder;
    EXPECT_EQ(missingResource(folder.path()), kResourceLandmarks[0]);
    for (const char* landmark : kResourceLandmarks) {
        // One byte will do, as presence is what counts. The temporary stream closes at the end of
        // the statement, before the folder is checked.
        std::ofstream(folder.path() + landmark) << "x";
    }
    EXPECT_EQ(missingResource(folder.path()), "");
    std::filesystem::remove(std::filesystem::path(folder.path()) / "bg.png");
    EXPECT_EQ(missingResource(folder.path()), "bg.png");
}

}  // namespace
}  // namespace gravelurk
