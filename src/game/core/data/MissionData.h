#pragma once
// One daily mission: a small goal that counts during play and pays its rewards once it is
// finished and claimed (the missions screen claims and pays). Each row keeps its progress
// in the preference store under "<MissionID>Objective", "<MissionID>_Finish" and
// "<MissionID>_Claim", saves at every counting step and is wiped at every new local day.
//
// Counting ignores Finish and Claim: a finished or claimed row keeps counting and is
// clamped back to its target, and a finished, unclaimed row announces OnMissionCompleted
// at each of its saves.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/data/AdAction.h"
#include "game/core/data/DataAsset.h"
#include "game/core/data/EnemyName.h"
#include "game/core/data/ItemCollectRequest.h"
#include "game/core/data/ItemWithAmount.h"
#include "game/core/data/MissionID.h"
#include "game/core/data/MissionType.h"
#include "game/core/state/GameStateData.h"

namespace Korvane {

class DataNode;

class MissionData : public DataAsset {
public:
    MissionData() = default;
    ~MissionData() override { Disable(); }

    // One element of "Missions" in data/missions.json.
    static void Read(const DataNode& row, MissionData& into);

    Korvane::MissionID MissionID = Korvane::MissionID::Mission_0;
    Korvane::MissionType MissionType = Korvane::MissionType::CollectGold;
    std::string MissionName;
    std::string MissionDescription;
    std::int32_t CurrentObjective = 0;
    std::int32_t TargetObjective = 0;
    bool Finish = false;
    bool Claim = false;
    std::vector<ItemWithAmount> Rewards;
    std::string MissionSprite;  // sprite names of the sprite catalogue
    std::string OnMissionBackground;
    std::string CompleteBackground;
    std::string SpriteOnValidBackground;
    std::string SpriteInvalidBackground;

    // The stored keys of this row.
    std::string ObjectiveKey() const;
    std::string FinishKey() const;
    std::string ClaimKey() const;

    // Writes the three keys; then, when finished and not claimed, raises OnMissionCompleted.
    void SaveMission();
    // Reads the three keys (a flag is true only when its stored integer is 1).
    void LoadMission();
    // Progress 0, not finished, not claimed, then saved.
    void DailyReset();
    // Progress 0, not finished, not claimed, in memory only.
    void ResetMission();
    // Raises OnMissionCompleted when finished and not claimed.
    void MissionNotify();

    // Bus handlers (subscribed while enabled; DailyReset hears OnDailyReset).
    void OnGameStateChanged(GameStateData& gameStateData);
    void OnItemCollected(ItemCollectRequest& itemRequest);
    void OnEnemyDestroyed(EnemyGroup::EnemyName enemyName, eng::Vec3 position);
    void OnAdAction(UI::AdAction& adAction);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Count(std::int64_t amount);
    // Holds the progress at the target (finishing the row there) and saves.
    void ClampAndSave();
};

}  // namespace Korvane
