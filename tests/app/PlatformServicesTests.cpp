/*
 * Passes parsed options to the service set-up and checks that each one reaches the process-wide
 * engine state, or that set-up fails with one line of text. The services are static, so a test
 * changes them for the whole process and the fixture puts them back afterwards. What was saved is
 * read again through a separate store and stream once the services are shut down.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/PlatformServices.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Runtime.h"
#include "support/TempDir.h"

using Korvane::App::Options;

namespace {

class PlatformServicesTest : public ::testing::Test {
protected:
    // The services are shut down first, then the static settings they changed are replaced.
    // Members are destroyed after TearDown, so the temporary folder still exists while the
    // services let go of their files in it.
    void TearDown() override {
        Korvane::App::ShutDownPlatformServices();
        eng::Prefs::OpenInMemory();
        eng::Clock::UseSystem();
        eng::Application::SetHeadless(true);
        eng::DataFolder::SetCurrent({});
    }
    eng::Runtime _runtime;  // as the app starts
    testsupport::TempDir _dir;
};

TEST_F(PlatformServicesTest, FlagsTakeEffect) {
    Options options;
    options.headless = true;
    options.seed = 42;
    options.clock = eng::DateTime::Make(2025, 3, 7, 10);
    // The clock option is local time: 10:00 at an offset of 60 minutes is 09:00 in UTC.
    options.clockUtcOffsetMinutes = 60;
    options.dataDir = (_dir / "saves").string();
    options.logFile = (_dir / "run.log").string();

    std::string error;
    ASSERT_TRUE(Korvane::App::SetUpPlatformServices(options, error)) << error;

    // A second generator with the same seed supplies the expected value. It matches only if set-up
    // draws nothing from the shared generator after seeding it.
    eng::RandomGenerator expected(42);
    EXPECT_EQ(eng::Random::Value(), expected.Value());
    EXPECT_EQ(eng::Clock::Now(), eng::DateTime::Make(2025, 3, 7, 10));
    EXPECT_EQ(eng::Clock::UtcNow(), eng::DateTime::Make(2025, 3, 7, 9));
    EXPECT_TRUE(eng::Application::IsHeadless());
    EXPECT_EQ(eng::DataFolder::Current(), _dir / "saves");
    EXPECT_TRUE(eng::Prefs::Store().IsPersistent());
    EXPECT_EQ(eng::Prefs::Store().Path(), _dir / "saves" / "prefs.db");

    eng::Prefs::SetInt("Gold", 10);
    // Shutting down comes before the files are read, so the checks below see what was left on disk
    // and not the state in memory.
    Korvane::App::ShutDownPlatformServices();
    eng::PrefsStore reread;
    reread.Open(_dir / "saves" / "prefs.db");
    EXPECT_EQ(reread.GetInt("Gold"), 10);
    std::ifstream log(_dir / "run.log");
    std::string firstLine;
    std::getline(log, firstLine);
    // The seed has to be the first thing logged, so the log file must be in place before the
    // generator is seeded.
    EXPECT_EQ(firstLine, "[frame 0] info: Random seed 42");
}

TEST_F(PlatformServicesTest, FlagsThatCannotBeHonouredAreOneLineErrors) {
    std::ofstream(_dir / "file") << "x";
    std::string error;

    Options badDataDir;
    badDataDir.dataDir = (_dir / "file").string();
    EXPECT_FALSE(Korvane::App::SetUpPlatformServices(badDataDir, error));
    EXPECT_EQ(error, "korvane: --data-dir: the data folder '" + (_dir / "file").string() + "' is a file, not a folder");

    Options badLog;
    // The folder "no" is never created, so the log file cannot be opened. The same error string is
    // used again, so this failure must replace the earlier text and not add to it.
    badLog.logFile = (_dir / "no" / "run.log").string();
    EXPECT_FALSE(Korvane::App::SetUpPlatformServices(badLog, error));
    EXPECT_EQ(error, "korvane: --log: cannot write the log file '" + (_dir / "no" / "run.log").string() + "'");
}

}  // namespace
