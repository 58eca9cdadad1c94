/*
 * Reads one event row and answers questions about it: whether today is in its window, what a rank
 * earns and which levels are claimed. Read checks the dates but keeps them as text, and each query
 * parses them again. Claims live in the preference store, not in the row. While enabled, the row
 * listens for sign-ins and posts a score to its board if the window is open.
 */
#include "game/core/data/GameEventData.h"

#include "engine/core/Printable.h"
#include "engine/platform/Prefs.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/data/LeaderboardID.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/DateText.h"
#include "game/services/online/OnlineManager.h"

namespace Korvane {

// Slot_12 gives "GameEventLevelSlot_12". The member name is part of the stored key, so renaming a
// slot would lose the claims saved under it.
std::string GameEventLevel::ClaimKey() const { return "GameEventLevel" + std::string(ToString(SlotID)); }

bool GameEventLevel::Claim() const { return eng::Prefs::GetInt(ClaimKey(), 0) == 1; }

void GameEventLevel::SetClaim(bool claimed) const { eng::Prefs::SetInt(ClaimKey(), claimed ? 1 : 0); }

void GameEventData::Read(const DataNode& row, GameEventData& into) {
    row.AllowOnly({"GameEventName", "StartDate", "EndDate", "GameEventLevels", "LeaderboardRewards"});
    into.GameEventName = row["GameEventName"].Enum<Korvane::GameEventName>();
    // Every reader of the window trusts the dates, so a date that is not a day is a broken file.
    for (const char* key : {"StartDate", "EndDate"}) {
        const DataNode date = row[key];
        eng::DateTime day;
        if (!DateText::TryParse(date.String(), day)) date.Fail("'" + eng::Printable(date.String()) + "' is not a date of the form yyyy-MM-dd");
    }
    into.StartDate = row["StartDate"].String();
    into.EndDate = row["EndDate"].String();

    // Read fills an object the caller owns, so earlier levels are dropped first; a row without
    // this key ends with none.
    into.GameEventLevels.clear();
    if (auto levels = row.Find("GameEventLevels")) {
        // Each entry adds exactly one level, so GameEventLevels[j] and entries[j] describe the
        // same level. That lets the duplicate check name the earlier entry: with slots Slot_1,
        // Slot_12, Slot_1, the third entry fails and cites the path of entries[0].
        const auto entries = levels->Elements();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const DataNode& entry = entries[i];
            entry.AllowOnly({"SlotID", "Rewards", "RequireItem", "RequireAmount"});
            GameEventLevel level;
            level.SlotID = entry["SlotID"].Enum<SlotID>();
            // A level's claim is stored under its slot, so a slot holds one level.
            for (std::size_t j = 0; j < i; ++j)
                if (into.GameEventLevels[j].SlotID == level.SlotID)
                    entry["SlotID"].Fail(std::string(ToString(level.SlotID)) + " is already used by " + entries[j].Path());
            if (auto rewards = entry.Find("Rewards")) level.Rewards = ReadItemsWithAmount(*rewards);
            level.RequireItem = entry.Enum<ItemName>("RequireItem", ItemName::MysteryEgg);
            level.RequireAmount = entry["RequireAmount"].Int();
            into.GameEventLevels.push_back(std::move(level));
        }
    }

    // Bands are stored in file order and are not compared with one another; GetRewardsForRank
    // depends on that order.
    into.LeaderboardRewards.clear();
    if (auto bands = row.Find("LeaderboardRewards")) {
        for (const DataNode& entry : bands->Elements()) {
            entry.AllowOnly({"LevelA", "LevelB", "Rewards"});
            Korvane::LeaderboardRewards band;
            band.LevelA = entry["LevelA"].Int();
            band.LevelB = entry["LevelB"].Int();
            if (auto rewards = entry.Find("Rewards")) band.Rewards = ReadItemsWithAmount(*rewards);
            into.LeaderboardRewards.push_back(std::move(band));
        }
    }
}

void GameEventData::OnEnable() { EventManager::OnAuthenticationAction.Add(this, &GameEventData::OnAuthenticationAction); }

void GameEventData::OnDisable() {
    EventManager::OnAuthenticationAction.Remove(this, &GameEventData::OnAuthenticationAction);
}

eng::DateTime GameEventData::StartDateTime() const { return ParseDateText(StartDate); }

eng::DateTime GameEventData::EndDateTime() const { return ParseDateText(EndDate); }

bool GameEventData::IsEventActive() const {
    // Comparing day numbers makes the last day count in full: a window from day 100 to day 102 is
    // open on 100, 101 and 102 and closed on 103. A window that ends before it starts is never
    // open.
    const auto today = ParseDateText(OnlineManager::GetDateTimeNowOnlyDate()).DayNumber();
    return today >= StartDateTime().DayNumber() && today <= EndDateTime().DayNumber();
}

void GameEventData::ResetData() {
    // Writes 0 rather than removing the keys; Claim reads a stored 0 and a missing key alike as
    // unclaimed.
    for (const GameEventLevel& level : GameEventLevels) level.SetClaim(false);
}

const std::vector<ItemWithAmount>* GameEventData::GetRewardsForRank(std::int32_t rank) const {
    // The first match wins, so with bands 1-3 and 3-10 in that order, rank 3 gets the first band's
    // rewards. The returned pointer aims into this row and is invalid once Read refills the bands
    // or the row is destroyed.
    for (const auto& band : LeaderboardRewards)
        if (band.Contains(rank)) return &band.Rewards;
    return nullptr;
}

void GameEventData::OnAuthenticationAction(AuthenticationStatus status) {
    // The status is tested first, so dates are parsed only after a successful sign-in.
    if (status != AuthenticationStatus::Authenticated || !IsEventActive()) return;
    OnlineManager* online = OnlineManager::Instance();
    if (!online) return;
    switch (GameEventName) {
        case GameEventName::EnergyParadise: online->AddNewScore(LeaderboardID::Leaderboard_Energy_Paradise, 1.0); break;
        case GameEventName::Pearl: online->AddNewScore(LeaderboardID::Leaderboard_Pearl, 1.0); break;
    }
}

}  // namespace Korvane
