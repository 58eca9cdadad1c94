#pragma once
// One dated event: a designer row with a first and a last day. EnergyParadise is the
// mystery-egg event (reward levels bought with eggs, the egg board's reward bands);
// Pearl carries the pearl board's reward bands. While a row's window holds, a sign-in
// gives the player the placeholder score 1.0 on that row's board.
//
// Dates are "yyyy-MM-dd" and compared as whole days; both ends of the window count.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/core/data/AuthenticationStatus.h"
#include "game/core/data/DataAsset.h"
#include "game/core/data/GameEventName.h"
#include "game/core/data/ItemName.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/SlotID.h"

namespace Korvane {

class DataNode;

// One reward level of an event. Its claim flag lives only in the preference store, under
// "GameEventLevel" followed by the slot's member name.
struct GameEventLevel {
    Korvane::SlotID SlotID = Korvane::SlotID::Slot_1;
    std::vector<ItemWithAmount> Rewards;  // the first entry is the one the level's box shows
    Korvane::ItemName RequireItem = Korvane::ItemName::MysteryEgg;  // the price is always in eggs
    std::int32_t RequireAmount = 0;  // price in mystery eggs

    std::string ClaimKey() const;
    // True only when the stored integer is 1.
    bool Claim() const;
    // Stores 1 or 0 at once.
    void SetClaim(bool claimed) const;
};

// One reward band of a board: ranks LevelA to LevelB, both included, 1 being the top.
struct LeaderboardRewards {
    std::int32_t LevelA = 0;
    std::int32_t LevelB = 0;
    std::vector<ItemWithAmount> Rewards;

    bool Contains(std::int32_t rank) const { return rank >= LevelA && rank <= LevelB; }
};

class GameEventData : public DataAsset {
public:
    GameEventData() = default;
    ~GameEventData() override { Disable(); }

    // One element of "GameEventDatas" in data/events.json. Both dates must be real
    // "yyyy-MM-dd" days.
    static void Read(const DataNode& row, GameEventData& into);

    Korvane::GameEventName GameEventName = Korvane::GameEventName::EnergyParadise;
    std::string StartDate;
    std::string EndDate;
    std::vector<GameEventLevel> GameEventLevels;
    std::vector<Korvane::LeaderboardRewards> LeaderboardRewards;

    // The two dates at the start of their days; a date that is not exactly "yyyy-MM-dd"
    // throws.
    eng::DateTime StartDateTime() const;
    eng::DateTime EndDateTime() const;

    // Today (local clock) lies within the window, both ends included.
    bool IsEventActive() const;
    // Every level's claim flag back to false.
    void ResetData();
    // The rewards of the first band that holds the rank, or none.
    const std::vector<ItemWithAmount>* GetRewardsForRank(std::int32_t rank) const;

    // Bus handler: the sign-in post.
    void OnAuthenticationAction(AuthenticationStatus status);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvane
