// The online backend seen from the program: launches on one data folder sign in once,
// reuse the sign-in, and open the update notice when a higher version is published.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "engine/platform/Log.h"
#include "game/core/data/DataLoader.h"
#include "support/SqlFile.h"
#include "support/TempDir.h"

namespace Korvane::App {
namespace {

Options Launch(const testsupport::TempDir& saves) {
    Options options;
    options.headless = true;
    options.frames = 200;  // sign-in comes a second after the main menu
    options.seed = 1;
    options.dataDir = saves.Path().string();
    options.clock = eng::DateTime::ParseIso8601("2025-03-07T10:00:00");
    options.assetDir = KORVANE_SOURCE_DIR "/data";
    return options;
}

// The first column of the first row of a query on the stand-in's file.
std::string Sql(const testsupport::TempDir& saves, const std::string& sql) { return testsupport::Sql(saves / "online.db", sql); }

class OnlineAppTest : public ::testing::Test {
protected:
    void TearDown() override { DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR); }
};

TEST_F(OnlineAppTest, TheSecondLaunchReusesTheSignInAndAHigherVersionOpensTheNotice) {
    testsupport::TempDir saves;
    {
        eng::LogCapture log;
        ASSERT_EQ(App::Run(Launch(saves)), kExitOk);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Sign in anonymously succeeded!"), 1);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Update is available."), 0) << "nothing published";
    }
    Sql(saves, "INSERT INTO remote_config VALUES('GameVersion', '1.0.1')");
    {
        eng::LogCapture log;
        ASSERT_EQ(App::Run(Launch(saves)), kExitOk);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Sign in anonymously succeeded!"), 0);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Signed in with the cached sign-in"), 1);
        // The fetch follows Authenticated, so this also says it was raised.
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Update is available."), 1);
    }
    EXPECT_EQ(Sql(saves, "SELECT count(*) FROM accounts WHERE rival = 0"), "1");
    Sql(saves, "UPDATE remote_config SET value = '1.0' WHERE key = 'GameVersion'");
    {
        eng::LogCapture log;
        ASSERT_EQ(App::Run(Launch(saves)), kExitOk);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Update is available."), 0) << "1.0 is 1.0.0";
    }
}

}  // namespace
}  // namespace Korvane::App
