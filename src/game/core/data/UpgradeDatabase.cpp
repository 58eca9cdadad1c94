/*
 * Builds the upgrade table and carries out purchases. Read creates the rows in a first pass and
 * links their requirements in a second. A purchase arrives through OnUpgrade and passes each check
 * in CheckAndUnlock before gold is spent; the row's Unlock then tells the other rows, which may
 * become shown.
 */
#include "game/core/data/UpgradeDatabase.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/data/DataLoader.h"
#include "game/core/data/PanelName.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"
#include "game/services/analytics/FirebaseManager.h"

namespace Korvane {

std::unique_ptr<UpgradeDatabase> UpgradeDatabase::Read(const DataNode& root) {
    root.AllowOnly({"UpgradeDatas"});
    auto table = std::make_unique<UpgradeDatabase>();
    const auto rows = root["UpgradeDatas"].Elements();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DataNode& row = rows[i];
        row.AllowOnly({"SlotID", "AbilityName", "UnlockCost", "Stat", "UnlockRequirement", "VisibleName", "VisibleSign"});
        auto upgrade = std::make_unique<UpgradeData>();
        upgrade->SlotID = row["SlotID"].Enum<SlotID>();
        // A slot's keys are named after it, so a slot holds one row.
        for (std::size_t j = 0; j < i; ++j)
            if (table->UpgradeDatas[j]->SlotID == upgrade->SlotID)
                row["SlotID"].Fail(std::string(ToString(upgrade->SlotID)) + " is already used by " + rows[j].Path());
        upgrade->AbilityName = row["AbilityName"].Enum<AbilityName>();
        upgrade->UnlockCost = row["UnlockCost"].Int();
        upgrade->Stat = row["Stat"].Float();
        upgrade->SetCaption(row.String("VisibleName", ""), row.String("VisibleSign", ""));
        table->UpgradeDatas.push_back(std::move(upgrade));
    }
    // Requirements name other rows by slot. A null entry, or a slot without a row, stays
    // a missing entry: such a row is never shown.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first pass added one upgrade per element, so index i means the same row in both
        // lists. Linking afterwards lets a row require a slot that stands further down the file.
        auto requirements = rows[i].Find("UnlockRequirement");
        if (!requirements) continue;
        for (const DataNode& entry : requirements->Elements()) {
            // These pointers do not own their rows; they stay valid as long as the table keeps
            // them.
            UpgradeData* required = entry.IsNull() ? nullptr : table->GetUpgradeData(entry.Enum<SlotID>());
            table->UpgradeDatas[i]->UnlockRequirement.push_back(required);
        }
    }
    return table;
}

// Scans in table order; Read rejects a repeated slot, so at most one row it loaded can match.
UpgradeData* UpgradeDatabase::GetUpgradeData(SlotID slotID) const {
    for (const auto& row : UpgradeDatas)
        if (row->SlotID == slotID) return row.get();
    return nullptr;
}

void UpgradeDatabase::Enable() {
    for (auto& row : UpgradeDatas) row->Enable();
    // The guard covers only the table's own subscription; a second one would run the purchase
    // check twice for each request.
    if (_enabled) return;
    _enabled = true;
    EventManager::OnUpgrade.Add(this, &UpgradeDatabase::OnUpgrade);
}

void UpgradeDatabase::Disable() {
    if (_enabled) {
        _enabled = false;
        EventManager::OnUpgrade.Remove(this, &UpgradeDatabase::OnUpgrade);
    }
    for (auto& row : UpgradeDatas) row->Disable();
}

void UpgradeDatabase::OnUpgrade(UpgradeData& upgradeData) { CheckAndUnlock(upgradeData); }

void UpgradeDatabase::CheckAndUnlock(UpgradeData& upgradeData) {
    // An owned upgrade is never sold again.
    if (upgradeData.Unlocked) return;

    // Looked up at purchase time and then kept, so the profile must outlive its use here. If no
    // manager exists yet, the next request tries again.
    if (!_playerData) {
        if (GameManager* manager = GameManager::Instance()) _playerData = manager->PlayerData;
    }
    if (!_playerData) {
        eng::Log::Warning("No player profile: the upgrade cannot be bought");
        return;
    }

    for (const UpgradeData* requirement : upgradeData.UnlockRequirement) {
        // A missing row counts as not owned, so an upgrade that requires one cannot be bought. The
        // first unmet requirement ends the check with a single pop-up.
        if (!requirement || !requirement->Unlocked) {
            PanelPopUP::Create(kRequirementTitle, kRequirementMessage, nullptr, nullptr, "Close", "Ok", false);
            return;
        }
    }

    // Gold equal to the price is enough: at a cost of 500, 500 passes and 499 opens the pop-up.
    // This is the sufficiency check that the profile leaves to its callers.
    if (_playerData->Gold < upgradeData.UnlockCost) {
        // The button callback captures nothing and finds the UI manager when it runs, so it does
        // not depend on this call's locals.
        PanelPopUP::Create(
            kGoldTitle, kGoldMessage, nullptr,
            [] {
                if (UI::UIManager* ui = UI::UIManager::Instance()) ui->OpenPanel(PanelName::Shop);
            },
            "Close", "Buy Gold", false);
        return;
    }

    // All checks are behind this point. Paying comes before Unlock, so listeners to the upgrade
    // change run after the payment call.
    _playerData->UsePlayerGold(upgradeData.UnlockCost);
    upgradeData.Unlock();
    // Without an audio manager only the sound is skipped; the upgrade is already owned and saved.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioName::SFX_Successful);
    FirebaseManager::LogEvent(FirebaseEvent::ability_unlocked, "ability_name", ToString(upgradeData.AbilityName));
}

}  // namespace Korvane
