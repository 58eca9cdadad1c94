/*
 * Builds the options of the local backend from two designer files. The first supplies rival scores
 * and answer delays, both optional, and each value is checked as it is read, so a bad one fails at
 * its own node. The event database then supplies the default page size and the end date of the
 * event board. Both boards are added last, the weekly one first.
 */
#include "game/services/online/StandInSettings.h"

#include <algorithm>
#include <cmath>

#include "game/core/data/DataLoader.h"
#include "game/core/data/GameEventDatabase.h"
#include "game/core/data/LeaderboardID.h"

namespace Korvane {

namespace {

// The operations whose answers may be held back, named as in the failures table.
constexpr std::string_view kDelayedOperations[] = {"UpdatePlayerName", "DeleteAccount", "AddPlayerScore",
                                                   "GetPlayerScore",   "GetScores",     "GetVersions",
                                                   "GetVersionScores", "FetchConfigs"};

}  // namespace

LocalOnlineBackendOptions ReadStandInSettings(const std::filesystem::path& file) {
    LocalOnlineBackendOptions options;
    options.File = file;

    const DataNode root = DataLoader::Load("online.json");
    root.AllowOnly({"Rivals", "AnswerDelaySeconds"});
    if (auto rivals = root.Find("Rivals")) {
        for (const DataNode& row : rivals->Elements()) {
            row.AllowOnly({"Leaderboard", "Name", "Score"});
            LocalOnlineBackendOptions::Rival rival;
            // The name is read as an enum and turned back into text, so a rival's board is spelled
            // exactly like the board names added further down, which come from the same ToString.
            rival.Board = std::string(ToString(row["Leaderboard"].Enum<LeaderboardID>()));
            rival.Name = row["Name"].String();
            if (rival.Name.empty() || rival.Name.find('#') != std::string::npos)
                row["Name"].Fail("a name without '#', not empty");
            rival.Score = double(row["Score"].Float());
            if (!std::isfinite(rival.Score)) row["Score"].Fail("expected a finite number");
            options.Rivals.push_back(std::move(rival));
        }
    }
    if (auto delays = root.Find("AnswerDelaySeconds")) {
        if (!delays->IsObject()) delays->Fail("expected an object of operation names and seconds");
        for (const auto& [name, value] : delays->Json().items()) {
            // An unknown operation name is refused here; otherwise a misspelled one would be
            // stored as a delay that belongs to no operation.
            if (std::find(std::begin(kDelayedOperations), std::end(kDelayedOperations), name) ==
                std::end(kDelayedOperations))
                (*delays)[name].Fail("not an operation of the backend whose answer can wait");
            const float seconds = (*delays)[name].Float();
            // The finite check is needed beside the range check, because NaN compares false with 0
            // and would pass as a valid delay.
            if (!std::isfinite(seconds) || seconds < 0.f) (*delays)[name].Fail("expected 0 seconds or more");
            options.AnswerDelaySeconds[name] = double(seconds);
        }
    }

    // The reward bands of the dated events, read as the game reads them. The default
    // first page of an archived period reaches the deepest band, so that no rewarded
    // player falls off it.
    const std::unique_ptr<GameEventDatabase> events = GameEventDatabase::Read(DataLoader::Load(GameEventDatabase::kFileName));
    // Starts at 1 so the limit stays positive when there are no bands. Bands of 1 to 3 and 4 to 10
    // raise it to 10, while a band whose LevelA is above its LevelB holds no rank and is skipped.
    options.DefaultVersionPageLimit = 1;
    for (const auto& row : events->GameEventDatas)
        for (const LeaderboardRewards& band : row->LeaderboardRewards)
            if (band.LevelA <= band.LevelB) options.DefaultVersionPageLimit = std::max(options.DefaultVersionPageLimit, band.LevelB);

    options.Boards.push_back({std::string(ToString(LeaderboardID::Leaderboard_Pearl)),
                              LocalOnlineBackendOptions::ResetRule::Weekly, {}});
    // The event board lives as long as the first mystery-egg event; without one it never
    // resets.
    LocalOnlineBackendOptions::Board eventBoard{std::string(ToString(LeaderboardID::Leaderboard_Energy_Paradise)),
                                                LocalOnlineBackendOptions::ResetRule::AfterDate,
                                                eng::DateTime::MaxValue().Date().AddDays(-1)};
    // Without the event the default end date stays, one day short of the largest date, which
    // leaves room to step to the day after it.
    if (const GameEventData* paradise = events->GetGameEventData(GameEventName::EnergyParadise))
        eventBoard.EndDate = paradise->EndDateTime();
    options.Boards.push_back(eventBoard);
    return options;
}

}  // namespace Korvane
