// The korvane binary itself: what a person sees for a bad or a help command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/KorvaneProcess.h"
#include "support/TempDir.h"

namespace {

using Outcome = Korvane::Testing::ProcessOutcome;
using Korvane::Testing::RunKorvane;

TEST(MainTest, ABadFlagPrintsOneLineAndExitsWithTwo) {
    // The misspelt flag comes with a value, yet only the flag is named in the error.
    const Outcome o = RunKorvane({"--frmes", "10"});
    EXPECT_EQ(o.exitCode, 2);
    // The whole of stderr is compared, so a second line or a changed word fails the test.
    EXPECT_EQ(o.err, "korvane: unknown option '--frmes' (try --help)\n");
    EXPECT_EQ(o.out, "");
}

TEST(MainTest, HelpGoesToStdout) {
    const Outcome o = RunKorvane({"--help"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NE(o.out.find("Usage: korvane"), std::string::npos);
    EXPECT_EQ(o.err, "");
}

TEST(MainTest, ADataDirThatIsAFileIsRefusedInOneLine) {
    testsupport::TempDir dir;
    // The stream is a temporary, so the file is written and closed when this statement ends,
    // before the process starts.
    std::ofstream(dir / "taken") << "x";
    const Outcome o = RunKorvane({"--headless", "--data-dir", (dir / "taken").string()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "korvane: --data-dir: the data folder '" + (dir / "taken").string() + "' is a file, not a folder\n");
}

TEST(MainTest, ADamagedStoreDoesNotStopTheGame) {
    testsupport::TempDir dir;
    std::ofstream(dir / "prefs.db") << "garbage";
    const Outcome o = RunKorvane({"--headless", "--frames", "5", "--data-dir", dir.Path().string(), "--clock", "2025-03-07T10:00:00"});
    EXPECT_EQ(o.exitCode, 0);
    // Counting line ends shows that the damage is reported once and that nothing else reaches
    // stderr.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find("is damaged"), std::string::npos) << o.err;
    // The suffix comes from the --clock value: 2025-03-07T10:00:00 becomes 20250307-100000.
    // Without a fixed clock the name could not be predicted.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db.corrupt-20250307-100000"));
}

}  // namespace
