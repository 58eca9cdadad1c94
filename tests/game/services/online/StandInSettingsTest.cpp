// The online stand-in's settings from the designer data: the default first page of an
// archived period reaches the deepest reward band of the dated events, and answers can
// be held back by operation.
#include "game/services/online/StandInSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/core/data/DataLoader.h"
#include "support/TempDir.h"

namespace Korvane {
namespace {

class StandInSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR); }

    // A data folder of an online.json and an events.json with one pearl row of these bands.
    void Write(const std::string& online, const std::string& bands) {
        std::ofstream(dir / "online.json") << online;
        std::ofstream(dir / "events.json")
            << R"({"GameEventDatas": [{"GameEventName": "Pearl", "StartDate": "2026-01-01", "EndDate": "2030-12-31",
                   "LeaderboardRewards": [)"
            << bands << "]}]}";
        DataLoader::SetDirectory(dir.Path());
    }
    testsupport::TempDir dir;
};

TEST_F(StandInSettingsTest, TheDefaultPageReachesTheDeepestRewardBand) {
    DataLoader::SetDirectory(KORVANE_SOURCE_DIR "/data");
    LocalOnlineBackendOptions shipped = ReadStandInSettings({});
    EXPECT_EQ(shipped.DefaultVersionPageLimit, 50) << "the bands end at rank 50";
    ASSERT_EQ(shipped.Boards.size(), 2u);
    EXPECT_EQ(shipped.Boards[1].EndDate, eng::DateTime::Make(2027, 1, 15)) << "the egg event's last day";
    EXPECT_TRUE(shipped.AnswerDelaySeconds.empty());

    // A band below the others in the table and one that holds no rank at all.
    Write(R"({"AnswerDelaySeconds": {"GetVersionScores": 30, "GetVersions": 0.5}})",
          R"({"LevelA": 1, "LevelB": 1}, {"LevelA": 11, "LevelB": 250}, {"LevelA": 2, "LevelB": 10},
             {"LevelA": 900, "LevelB": 800})");
    LocalOnlineBackendOptions deep = ReadStandInSettings({});
    EXPECT_EQ(deep.DefaultVersionPageLimit, 250);
    EXPECT_EQ(deep.AnswerDelaySeconds.at("GetVersionScores"), 30.0);
    EXPECT_EQ(deep.AnswerDelaySeconds.at("GetVersions"), 0.5);
    EXPECT_EQ(deep.Boards[1].EndDate.Date(), eng::DateTime::MaxValue().Date().AddDays(-1)) << "no egg event: no end";

    Write("{}", "");
    EXPECT_EQ(ReadStandInSettings({}).DefaultVersionPageLimit, 1) << "no bands";
}

TEST_F(StandInSettingsTest, ADelayNamesAnOperationAndTakesNoNegativeSeconds) {
    for (const char* online : {R"({"AnswerDelaySeconds": {"SignIn": 3}})", R"({"AnswerDelaySeconds": {"GetScores": -1}})",
                               R"({"AnswerDelaySeconds": [30]})"}) {
        SCOPED_TRACE(online);
        Write(online, R"({"LevelA": 1, "LevelB": 1})");
        EXPECT_THROW(ReadStandInSettings({}), DataError);
    }
}

}  // namespace
}  // namespace Korvane
