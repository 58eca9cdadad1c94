// The local analytics service: one JSON line per event in the data folder.
#include "game/services/analytics/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "game/services/analytics/FirebaseManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace Korvane::Testing {
namespace {

// A missing file gives an empty list, because the first getline fails. A blank or half-written
// line makes parse throw and fails the test, so this also checks that each line is complete JSON.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));  // throws if not JSON
    return lines;
}

TEST(LocalAnalyticsLine, AValueIsWrittenAsJsonTextWhateverItHolds) {
    struct Case {
        std::string Value, Read;
    };
    // Value goes in and Read is what a JSON parser must give back. They differ in one row: the
    // byte FF is not valid UTF-8 and comes back as the replacement character EF BF BD. The last
    // row would close the string and add a second "event" key if its quotes were written
    // unescaped.
    const Case cases[] = {
        {R"(say "hi")", R"(say "hi")"},
        {"back\\slash", "back\\slash"},
        {"line\nbreak\ttab\x01", "line\nbreak\ttab\x01"},
        {"Gold500 \xC3\xBC \xE2\x9C\x93 \xF0\x9F\x9A\x80", "Gold500 \xC3\xBC \xE2\x9C\x93 \xF0\x9F\x9A\x80"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {R"(","event":"game_win)", R"(","event":"game_win)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::string line = LocalAnalytics::Line("2025-03-07T10:00:00", "panel_open", "panel_name", c.Value, true);
        // One line is one record, so a newline inside a value has to be escaped; a raw one would
        // split the record in two.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const nlohmann::json parsed = nlohmann::json::parse(line);
        EXPECT_EQ(parsed["event"], "panel_open");
        EXPECT_EQ(parsed["time"], "2025-03-07T10:00:00");
        // A single parameter and an unchanged event name show that the value stayed inside its own
        // string.
        EXPECT_EQ(parsed["parameters"].size(), 1u);
        EXPECT_EQ(parsed["parameters"]["panel_name"], c.Read);
    }
    // The false flag leaves the parameters object empty instead of writing an empty key. Comparing
    // the whole text also fixes the order of the keys.
    EXPECT_EQ(LocalAnalytics::Line("t", "game_start", "", "", false),
              R"({"time":"t","event":"game_start","parameters":{}})");
}

// The current data folder is process-wide. The constructor sets it before a test body builds its
// game, and the destructor body clears it before the folder member is destroyed.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    LocalAnalyticsTest() { eng::DataFolder::SetCurrent(folder.Path()); }
    ~LocalAnalyticsTest() override { eng::DataFolder::SetCurrent({}); }
    testsupport::TempDir folder;
};

TEST_F(LocalAnalyticsTest, TheGameScenesEventsLandInTheFileOnceAnalyticsIsReady) {
    const std::filesystem::path file = folder / "analytics.jsonl";
    {
        // The inner scope ends the game before the file is read a second time, so the later check
        // also covers what is left after shutdown.
        GameHarness game;
        ASSERT_TRUE(game.RunUntilMainMenu());
        // Analytics may become ready some frames after the main menu, and events sent before that
        // would be dropped, so the test waits for readiness.
        ASSERT_TRUE(game.StepUntil([] { return FirebaseManager::IsInitialized(); }, 120));
        EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Info, "Firebase Analytics initialized"));
        game.Broadcast(GameState::Start);
        // Written and flushed at once: readable while the game runs.
        const auto lines = ReadLines(file);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "game_start");
        // The time comes from the game's clock. Only the text up to the seconds is compared, since
        // the fraction depends on how many frames have run.
        EXPECT_EQ(lines.back()["time"].get<std::string>().rfind("2025-03-07T10:00:01.", 0), 0u) << lines.back();
        game.Broadcast(GameState::Summary, SummaryType::GiveUp);
        game.Broadcast(GameState::Summary, SummaryType::Lose);
        FirebaseManager::LogEvent(FirebaseEvent::panel_open, "panel_name", "Shop");
    }
    const auto lines = ReadLines(file);
    // Two lines are indexed from the end below; with fewer than two, size() - 2 would wrap around
    // to a huge index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2]["event"], "game_lose");
    EXPECT_EQ(lines.back()["event"], "panel_open");
    EXPECT_EQ(lines.back()["parameters"], nlohmann::json::parse(R"({"panel_name":"Shop"})"));
}

TEST_F(LocalAnalyticsTest, AnswersUnavailableWhenTheSettingSaysSo) {
    // Without the gameplay scene the test creates both components itself and can configure the
    // service before the first frame.
    GameHarness game(GameHarnessOptions{.loadGamePlay = false});
    auto* local = eng::GameObject::Create("LocalAnalytics")->AddComponent<LocalAnalytics>();
    local->Configure(false, folder / "analytics.jsonl");
    auto* firebase = eng::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    game.Step();
    // Makes sure the manager talks to the component configured above; otherwise the refusal below
    // would say nothing about the setting.
    ASSERT_EQ(FirebaseManager::Sdk(), local);
    Task<bool> start = firebase->InitializeFirebaseSystem();
    game.Step();
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_FALSE(start.Result());
    EXPECT_TRUE(game.Log().Contains(eng::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableDisabled"));
    FirebaseManager::LogEvent(FirebaseEvent::game_start);
    // The file must not even be created, so a disabled service leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl"));
    firebase->gameObject()->SetActive(false);
}

}  // namespace
}  // namespace Korvane::Testing
