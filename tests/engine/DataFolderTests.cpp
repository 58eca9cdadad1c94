/*
 * Checks the two halves of DataFolder. Locate picks a path from three strings and can be tested
 * with made-up paths, while Resolve reads the environment and makes the folder on disk, so its
 * tests work inside a temporary directory. A failure comes back as an empty path with the reason
 * in the error string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/DataFolder.h"
#include "support/TempDir.h"

using eng::DataFolder;
namespace fs = std::filesystem;

namespace {

// The flag is taken as it stands, even when relative, while the other two sources get a subfolder
// added. A relative xdg value is passed over, so "not/absolute" falls through to home. With home
// null or empty too, the result is empty.
TEST(DataFolderTest, LocatesTheFolderByFlagThenXdgThenHome) {
    const struct {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/saves/here", "/xdg", "/home/p", "/saves/here"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {"", "/xdg", "/home/p", "/xdg/korvane"},
        {"", "", "/home/p", "/home/p/.local/share/korvane"},
        {"", "not/absolute", "/home/p", "/home/p/.local/share/korvane"},
        {"", nullptr, "/home/p", "/home/p/.local/share/korvane"},
        {"", nullptr, nullptr, ""},
        {"", nullptr, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::Locate(c.dataDir, c.xdg, c.home), fs::path(c.expected))
            << c.dataDir << " | " << (c.xdg ? c.xdg : "(unset)") << " | " << (c.home ? c.home : "(unset)");
}

TEST(DataFolderTest, ResolveCreatesTheFolder) {
    testsupport::TempDir dir;
    std::string error;
    const fs::path wanted = dir / "a" / "b";
    EXPECT_EQ(DataFolder::Resolve(wanted.string(), error), wanted) << error;
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(DataFolder::Resolve(wanted.string(), error), wanted);  // already there

    // The value is copied because setenv may invalidate the pointer getenv returned.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve("", error), dir / "korvane");
    EXPECT_TRUE(fs::is_directory(dir / "korvane"));
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(DataFolderTest, AFileInTheWayIsAClearError) {
    testsupport::TempDir dir;
    std::ofstream(dir / "taken") << "x";
    std::string error;
    EXPECT_TRUE(DataFolder::Resolve((dir / "taken").string(), error).empty());
    EXPECT_NE(error.find("is a file"), std::string::npos) << error;
    // A folder cannot be made beneath a regular file, so this fails in creation, not in the check
    // on the path itself.
    EXPECT_TRUE(DataFolder::Resolve((dir / "taken" / "below").string(), error).empty());
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
