// The replay script tests/scripts/leaderboard.txt through the real binary, headless: the
// board as the dump shows it, with the stand-in's rivals of data/online.json, the
// player's own row, the countdown, and a name with markup shown as it was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "support/KorvaneProcess.h"
#include "support/TempDir.h"
#include "support/UiDumpFile.h"

namespace Korvane::Testing {
namespace {

// The pearl board's rows as the first page shows them: rank, name and score of each
// rival of the shipped stand-in settings, best first.
std::vector<std::string> RivalRows() {
    std::ifstream in(KORVANE_SOURCE_DIR "/data/online.json");
    const auto settings = nlohmann::json::parse(in);
    std::vector<std::pair<double, std::string>> rivals;
    for (const auto& r : settings.at("Rivals"))
        if (r.at("Leaderboard") == "Leaderboard_Pearl") rivals.push_back({r.at("Score").get<double>(), r.at("Name")});
    std::stable_sort(rivals.begin(), rivals.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> rows;
    for (size_t i = 0; i < rivals.size(); ++i)
        rows.insert(rows.end(), {std::to_string(i + 1), rivals[i].second, std::to_string(int(rivals[i].first))});
    return rows;
}

TEST(LeaderboardScenario, TheBoardShowsItsPlacesTheOwnRowAndTheCountdownAndANameAsTyped) {
    testsupport::TempDir dir;
    {
        eng::PrefsStore store;
        ASSERT_EQ(store.Open(dir / eng::DataFolder::kPrefsFileName), eng::PrefsOpenResult::Created);
        store.SetString("PlayerName", "Ab");
        store.Close();
    }
    const std::string first = (dir / "first.json").string(), second = (dir / "second.json").string();
    const ProcessOutcome run =
        RunKorvane({"--headless", "--seed", "7", "--clock", "2026-12-20T10:00:00", "--frames", "740", "--input",
                    KORVANE_SOURCE_DIR "/tests/scripts/leaderboard.txt", "--dump-ui", "440:" + first, "--dump-ui",
                    "700:" + second, "--data-dir", dir.Path().string(), "--log", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("no visible button reads"), std::string::npos) << "every tap found its button\n" << run.out;

    // Below the title: the countdown to Monday 00:01, the places, then the player's own
    // row, 6th behind the rivals with the placeholder score of the sign-in.
    const std::vector<std::string> rivals = RivalRows();
    ASSERT_FALSE(rivals.empty());
    const std::regex countdown(R"(\d+D \d+H \d+Min \d+Sec)");
    auto expectBoard = [&](const std::string& dump, const std::string& ownName, std::string& shownCountdown) {
        SCOPED_TRACE(dump);
        const std::vector<DumpedPanel> panels = ReadUiDump(dump);
        const DumpedPanel* board = FindPanel(panels, "Leaderboard");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(FindPanel(panels, "PopUP"), nullptr) << "no box over the board";
        const auto caption = std::find(board->Labels.begin(), board->Labels.end(), "Weekly reset in");
        ASSERT_NE(caption, board->Labels.end());
        std::vector<std::string> below(caption + 1, board->Labels.end());
        ASSERT_EQ(below.size(), 1 + rivals.size() + 3);
        EXPECT_TRUE(std::regex_match(below[0], countdown)) << below[0];
        shownCountdown = below[0];
        EXPECT_EQ(std::vector<std::string>(below.begin() + 1, below.end() - 3), rivals);
        EXPECT_EQ(std::vector<std::string>(below.end() - 3, below.end()),
                  (std::vector<std::string>{std::to_string(rivals.size() / 3 + 1), ownName, "1"}));
    };
    std::string before, after;
    expectBoard(first, "Player", before);
    expectBoard(second, "Ab<i>z</i>", after);
    EXPECT_EQ(before.rfind("0D 14H 0Min ", 0), 0u) << "seconds after Sunday 10:00: " << before;
    EXPECT_NE(after, before) << "the countdown goes on";
}

}  // namespace
}  // namespace Korvane::Testing
