/*
 * Tracks the progress of one daily mission from bus events. A handler that finds a matching event
 * adds to the progress in memory, then clamps it to the target, marks the row finished if it got
 * there and writes it to the preference store. MainMenu replaces the values in memory with the
 * stored ones, and the daily reset overwrites both with zeros. Saving is also what announces a
 * finished mission that is still unclaimed.
 */
#include "game/core/data/MissionData.h"

#include "engine/platform/Prefs.h"
#include "game/core/data/Amounts.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/DataReaders.h"
#include "game/core/events/EventManager.h"

namespace Korvane {

void MissionData::Read(const DataNode& row, MissionData& into) {
    row.AllowOnly({"MissionID", "MissionType", "MissionName", "MissionDescription", "TargetObjective", "Rewards",
                   "MissionSprite", "OnMissionBackground", "CompleteBackground", "SpriteOnValidBackground",
                   "SpriteInvalidBackground"});
    into.MissionID = row["MissionID"].Enum<Korvane::MissionID>();
    into.MissionType = row["MissionType"].Enum<Korvane::MissionType>();
    into.MissionName = row["MissionName"].String();
    into.MissionDescription = row.String("MissionDescription", "");
    into.TargetObjective = row["TargetObjective"].Int();
    if (auto rewards = row.Find("Rewards")) into.Rewards = ReadItemsWithAmount(*rewards);
    into.MissionSprite = row.String("MissionSprite", "");
    into.OnMissionBackground = row.String("OnMissionBackground", "");
    into.CompleteBackground = row.String("CompleteBackground", "");
    into.SpriteOnValidBackground = row.String("SpriteOnValidBackground", "");
    into.SpriteInvalidBackground = row.String("SpriteInvalidBackground", "");
}

void MissionData::OnEnable() {
    EventManager::OnGameStateChanged.Add(this, &MissionData::OnGameStateChanged);
    EventManager::OnItemCollected.Add(this, &MissionData::OnItemCollected);
    EventManager::OnEnemyDestroyed.Add(this, &MissionData::OnEnemyDestroyed);
    EventManager::OnAdAction.Add(this, &MissionData::OnAdAction);
    EventManager::OnDailyReset.Add(this, &MissionData::DailyReset);
}

void MissionData::OnDisable() {
    EventManager::OnGameStateChanged.Remove(this, &MissionData::OnGameStateChanged);
    EventManager::OnItemCollected.Remove(this, &MissionData::OnItemCollected);
    EventManager::OnEnemyDestroyed.Remove(this, &MissionData::OnEnemyDestroyed);
    EventManager::OnAdAction.Remove(this, &MissionData::OnAdAction);
    EventManager::OnDailyReset.Remove(this, &MissionData::DailyReset);
}

// These three spellings must match the suffixes in SaveMission, or LoadMission would read keys
// that are never written. For Mission_3 they give Mission_3Objective, Mission_3_Finish and
// Mission_3_Claim; the first has no underscore before its suffix.
std::string MissionData::ObjectiveKey() const { return std::string(ToString(MissionID)) + "Objective"; }
std::string MissionData::FinishKey() const { return std::string(ToString(MissionID)) + "_Finish"; }
std::string MissionData::ClaimKey() const { return std::string(ToString(MissionID)) + "_Claim"; }

void MissionData::SaveMission() {
    // Saved on every kill: the keys are spelled into one buffer that keeps its room.
    static std::string key;
    // The buffer is static and so shared by all rows. Each call overwrites it, and the returned
    // reference holds its key only until the next call.
    const auto spell = [this](std::string_view suffix) -> const std::string& {
        key.assign(ToString(MissionID));
        key += suffix;
        return key;
    };
    eng::Prefs::SetInt(spell("Objective"), CurrentObjective);
    eng::Prefs::SetInt(spell("_Finish"), Finish ? 1 : 0);
    eng::Prefs::SetInt(spell("_Claim"), Claim ? 1 : 0);
    // Raised after the three writes, so a listener finds the new state in the store, and one that
    // saves another mission can refill the shared buffer without spoiling a key still in use here.
    if (Finish && !Claim) EventManager::OnMissionCompletedEvent();
}

void MissionData::LoadMission() {
    CurrentObjective = eng::Prefs::GetInt(ObjectiveKey(), 0);
    Finish = eng::Prefs::GetInt(FinishKey(), 0) == 1;
    Claim = eng::Prefs::GetInt(ClaimKey(), 0) == 1;
}

// The zeros go to the store as well, so a LoadMission that runs later at the same MainMenu reads
// them back instead of yesterday's progress.
void MissionData::DailyReset() {
    ResetMission();
    SaveMission();
}

void MissionData::ResetMission() {
    CurrentObjective = 0;
    Finish = false;
    Claim = false;
}

void MissionData::MissionNotify() {
    if (Finish && !Claim) EventManager::OnMissionCompletedEvent();
}

void MissionData::Count(std::int64_t amount) { CurrentObjective = Amounts::Add(CurrentObjective, amount); }

void MissionData::ClampAndSave() {
    // With a target of 10, a count of 4 on top of 8 gives 12, which is held at 10 and finishes the
    // row. Finish is only ever set here, not cleared; that is left to ResetMission and
    // LoadMission.
    if (CurrentObjective >= TargetObjective) {
        CurrentObjective = TargetObjective;
        Finish = true;
    }
    SaveMission();
}

void MissionData::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        case GameState::MainMenu:
            ResetMission();
            LoadMission();
            break;
        case GameState::Summary:
            // A win advances both WinGame and PlayGame rows; any other summary, giving up
            // included, advances PlayGame rows alone.
            if (MissionType == MissionType::WinGame && gameStateData.SummaryType == SummaryType::Win) Count(1);
            if (MissionType == MissionType::PlayGame) Count(1);
            // Runs for every mission type, so each row is saved at the end of a run even when it
            // counted nothing.
            ClampAndSave();
            break;
        default: break;
    }
}

void MissionData::OnItemCollected(ItemCollectRequest& itemRequest) {
    if (itemRequest.ItemName != ItemName::Gold || MissionType != MissionType::CollectGold) return;
    // Each pickup is truncated on its own, so fractions do not build up: two pickups of 1.5 gold
    // count as 2, not 3.
    Count(Amounts::Truncate(itemRequest.Amount));
    ClampAndSave();
}

void MissionData::OnEnemyDestroyed(EnemyGroup::EnemyName enemyName, eng::Vec3 /*position*/) {
    using EnemyGroup::EnemyName;
    switch (MissionType) {
        // Counts any kill, so one destroyed ShipBoss advances a DestroyEnemy row and a DestroyBoss
        // row alike.
        case MissionType::DestroyEnemy: Count(1); break;
        case MissionType::DestroyAsteroid:
            if (enemyName == EnemyName::Asteroid) Count(1);
            break;
        case MissionType::DestroyBoss:
            if (enemyName == EnemyName::ShipBoss) Count(1);
            break;
        case MissionType::DestroyCruiserShip:
            if (enemyName == EnemyName::ShipCruiser02) Count(1);
            break;
        default: break;
    }
    ClampAndSave();
}

void MissionData::OnAdAction(UI::AdAction& adAction) {
    if (adAction.AdActionType != AdActionType::Successful || MissionType != MissionType::WatchAd) return;
    Count(1);
    ClampAndSave();
}

}  // namespace Korvane
