#include "game/services/online/StandInSettings.h"

#include <cmath>

#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/data/LeaderboardID.h"

namespace Korvane {

LocalOnlineBackendOptions ReadStandInSettings(const std::filesystem::path& file) {
    LocalOnlineBackendOptions options;
    options.File = file;

    const DataNode root = DataLoader::Load("online.json");
    root.AllowOnly({"DefaultVersionPageLimit", "Rivals"});
    options.DefaultVersionPageLimit = root.Int("DefaultVersionPageLimit", 100);
    if (options.DefaultVersionPageLimit < 1 || options.DefaultVersionPageLimit > 1000)
        root["DefaultVersionPageLimit"].Fail("expected 1 to 1000");
    if (auto rivals = root.Find("Rivals")) {
        for (const DataNode& row : rivals->Elements()) {
            row.AllowOnly({"Leaderboard", "Name", "Score"});
            LocalOnlineBackendOptions::Rival rival;
            rival.Board = std::string(ToString(row["Leaderboard"].Enum<LeaderboardID>()));
            rival.Name = row["Name"].String();
            if (rival.Name.empty() || rival.Name.find('#') != std::string::npos)
                row["Name"].Fail("a name without '#', not empty");
            rival.Score = double(row["Score"].Float());
            if (!std::isfinite(rival.Score)) row["Score"].Fail("expected a finite number");
            options.Rivals.push_back(std::move(rival));
        }
    }

    options.Boards.push_back({std::string(ToString(LeaderboardID::Leaderboard_Pearl)),
                              LocalOnlineBackendOptions::ResetRule::Weekly, {}});
    // The event board lives as long as the first mystery-egg event; without one it never
    // resets.
    LocalOnlineBackendOptions::Board eventBoard{std::string(ToString(LeaderboardID::Leaderboard_Energy_Paradise)),
                                                LocalOnlineBackendOptions::ResetRule::AfterDate,
                                                eng::DateTime::MaxValue().Date().AddDays(-1)};
    const DataNode events = DataLoader::Load("events.json");
    if (auto rows = events.Find("GameEventDatas"))
        for (const DataNode& row : rows->Elements()) {
            if (row.String("GameEventName", "") != "EnergyParadise") continue;
            const DataNode end = row["EndDate"];
            try {
                eventBoard.EndDate = ParseDateText(end.String());
            } catch (const std::runtime_error& e) {
                end.Fail(e.what());
            }
            break;
        }
    options.Boards.push_back(eventBoard);
    return options;
}

}  // namespace Korvane
