// The daily energy and broken designer data, seen from the program: what a launch leaves
// in the save folder.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/PlayerData.h"
#include "support/TempDir.h"

namespace Korvane::App {
namespace {

const std::string kShippedData = KORVANE_SOURCE_DIR "/data";

// Fixes what could vary between runs: the seed, the clock and the number of frames. Only the save
// folder and the clock differ from call to call, so launches on the same folder act as one player
// coming back later.
Options Launch(const testsupport::TempDir& saves, const char* clock) {
    Options options;
    options.headless = true;
    options.frames = 200;
    options.seed = 1;
    options.dataDir = saves.Path().string();
    options.clock = eng::DateTime::ParseIso8601(clock);
    options.assetDir = kShippedData;
    return options;
}

// Reads or changes the save folder's store between launches.
struct Saves {
    // Opens the file the game itself saves to. Keep each Saves in a block of its own, so that the
    // store is closed again before the next launch opens it.
    explicit Saves(const testsupport::TempDir& dir) { store.Open(dir / "prefs.db"); }
    ~Saves() { store.Close(); }
    eng::PrefsStore store;
};

class DailyEnergyAppTest : public ::testing::Test {
protected:
    // App::Run works inside the test process and the data folder is set without any object, so it
    // would outlast the test. This puts the default back for the tests that follow.
    void TearDown() override { DataLoader::SetDirectory(KORVANE_DEFAULT_ASSET_DIR); }
};

TEST_F(DailyEnergyAppTest, TheFirstLaunchOfEachDayFillsTheEnergy) {
    PlayerData designer;
    // The expected amount comes from the same file the game loads, so a designer can change it
    // without breaking the test.
    PlayerData::Read(DataLoader::LoadFile(kShippedData + "/profile.json"), designer);
    testsupport::TempDir saves;

    {
        eng::LogCapture log;
        ASSERT_EQ(App::Run(Launch(saves, "2025-03-07T10:00:00")), kExitOk);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Daily Energy Granted"), 1);
    }
    {
        Saves s(saves);
        EXPECT_EQ(s.store.GetInt("Energy", -1), designer.DailyMaxEnergy);
        EXPECT_EQ(s.store.GetString("LastEnergyGrantDateNew"), "2025-03-07");
        // Moves the energy away from the full amount, so that a second grant on the same day would
        // show.
        s.store.SetInt("Energy", 3);  // spent in runs that day
    }
    {
        eng::LogCapture log;
        ASSERT_EQ(App::Run(Launch(saves, "2025-03-07T21:30:00")), kExitOk);
        EXPECT_EQ(log.Count(eng::LogLevel::Info, "Daily Energy Granted"), 0);
        Saves s(saves);
        EXPECT_EQ(s.store.GetInt("Energy", -1), 3) << "the same day grants nothing";
    }
    {
        // Only 21 hours after the launch that granted the energy, but on the next date: the
        // calendar day decides, not 24 hours passed.
        ASSERT_EQ(App::Run(Launch(saves, "2025-03-08T07:00:00")), kExitOk);
        Saves s(saves);
        EXPECT_EQ(s.store.GetInt("Energy", -1), designer.DailyMaxEnergy);
        EXPECT_EQ(s.store.GetString("LastEnergyGrantDateNew"), "2025-03-08");
    }
}

TEST_F(DailyEnergyAppTest, ABrokenDataFileStopsTheStartWithOneLineAndKeepsTheSaves) {
    testsupport::TempDir saves, assets;
    for (const auto& file : std::filesystem::directory_iterator(kShippedData))
        std::filesystem::copy(file.path(), assets / file.path().filename().string());
    // Replaces the good copy made just above. The unnamed stream is closed at the end of the
    // statement, so the text is on disk before the game reads it.
    std::ofstream(assets / "missions.json")
        << R"({"Missions": [{"MissionID": "Mission_0", "MissionType": "KillBoss", "MissionName": "x", "TargetObjective": 1}]})";
    {
        Saves s(saves);
        // A value the failed start must leave alone, checked at the end.
        s.store.SetInt("Gold", 750);
    }

    Options options = Launch(saves, "2025-03-07T10:00:00");
    options.assetDir = assets.Path().string();
    ::testing::internal::CaptureStderr();
    const int code = App::Run(options);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, kExitFailure);
    // One line, and only one, naming the file, the place and the problem.
    const std::string prefix = "korvane: the game could not start: ";
    // Searching backwards from position 0 can only match at the very start, so nothing may be
    // printed before the prefix.
    ASSERT_EQ(err.rfind(prefix, 0), 0u) << err;
    ASSERT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const std::string line = err.substr(0, err.find('\n'));
    EXPECT_NE(line.find((assets / "missions.json").string() + ": Missions[0].MissionType: unknown name 'KillBoss'"),
              std::string::npos)
        << line;
    Saves s(saves);
    EXPECT_EQ(s.store.GetInt("Gold", -1), 750);
    // A day's grant stores this key, so its absence shows that the start stopped before any grant.
    EXPECT_FALSE(s.store.HasKey("LastEnergyGrantDateNew")) << "the game did not start";
}

}  // namespace
}  // namespace Korvane::App
