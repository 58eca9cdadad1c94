/*
 * Runs the level-up choice through events. OnPlayerLevelUp draws abilities onto the cards and
 * opens the panel; a tapped card upgrades its ability, and OnAbilityUpgraded then takes a skill
 * point and either draws again or closes. WillOpen and Closed pause and resume the game around
 * this. The skill points live in the player's experience system and are changed there through
 * SkillPoints, while Buy trades gold for a point or a new draw.
 */
#include "game/screens/levelup/PanelLevelUP.h"

#include <fmt/format.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "game/core/data/PlayerData.h"
#include "game/core/events/EventManager.h"
#include "game/core/state/GameManager.h"
#include "game/core/state/PauseManager.h"
#include "game/core/ui/PanelPopUP.h"
#include "game/core/ui/UIManager.h"
#include "game/gameplay/exp/EXPSystem.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/weapons/AbilityManager.h"
#include "game/gameplay/weapons/AbilitySO.h"
#include "game/screens/levelup/AbilitySlotController.h"

namespace Korvane::UI {

void PanelLevelUP::OnEnable() {
    Panel::OnEnable();
    EventManager::OnPlayerLevelUp.Add(this, &PanelLevelUP::OnPlayerLevelUp);
    EventManager::OnAbilityUpgraded.Add(this, &PanelLevelUP::OnAbilityUpgraded);
    EventManager::OnGameStateChanged.Add(this, &PanelLevelUP::OnGameStateChanged);
}

void PanelLevelUP::OnDisable() {
    EventManager::OnPlayerLevelUp.Remove(this, &PanelLevelUP::OnPlayerLevelUp);
    EventManager::OnAbilityUpgraded.Remove(this, &PanelLevelUP::OnAbilityUpgraded);
    EventManager::OnGameStateChanged.Remove(this, &PanelLevelUP::OnGameStateChanged);
    Panel::OnDisable();
}

// The lookups are made once and may yield null, so the methods that use these pointers check them.
// Until this has run, CanOffer is false and a level-up opens nothing.
void PanelLevelUP::Start() {
    Panel::Start();
    if (GameManager* manager = GameManager::Instance()) _playerData = manager->PlayerData;
    _player = Player::Instance();
    _abilityManager = WeaponSystem::AbilityManager::Instance();
}

// Points at the live counter, not a copy, so writing through it changes the player's real total.
// Null while the player or the experience system is absent.
int* PanelLevelUP::SkillPoints() const {
    if (!_player || !_player->ExperinceSystem) return nullptr;
    return &_player->ExperinceSystem->CurrentSkillPoint;
}

void PanelLevelUP::ShowSkillPoints() {
    if (const int* points = SkillPoints(); points && _textPlayerSkillPointAmount)
        _textPlayerSkillPointAmount->SetText(std::to_string(*points));
}

bool PanelLevelUP::CanOffer() const { return _abilityManager && !_abilityManager->IsAllAbilityMaxLevel(); }

void PanelLevelUP::OnPlayerLevelUp() {
    if (_isGameFinish || !CanOffer()) return;
    LoadAbility();
    // The screen has room for three cards; for a larger draw LoadAbility leaves the cards alone
    // and the panel stays closed.
    if (_abilities.size() <= 3) Open();
}

void PanelLevelUP::LoadAbility() {
    if (!_abilityManager) return;
    _abilities = _abilityManager->GetThreeAbility();
    if (_abilities.empty() || _abilities.size() > 3) return;
    for (size_t i = 0; i < _abilities.size(); ++i) {
        WeaponSystem::AbilitySO* ability = _abilities[i];
        if (!ability || i >= _abilitySlots.size() || !_abilitySlots[i]) continue;
        // Quality follows the level on offer, as the card's text does: an ability at level 0 takes
        // the quality with ID 1.
        const Quality* quality = GetQuality(ability->AbilityLevel + 1);
        // A card filled by the previous draw is still locked unless it was the one tapped, and
        // SetAbility would ignore it.
        _abilitySlots[i]->Unlock();
        _abilitySlots[i]->SetAbility(ability, quality);
    }
}

// The result points into _qualities, so it holds only while that vector is unchanged. Null means
// no match, and the card then keeps its present background.
const Quality* PanelLevelUP::GetQuality(std::int32_t qualityID) const {
    for (const Quality& q : _qualities)
        if (q.QualityID == qualityID) return &q;
    return nullptr;
}

const Quality* PanelLevelUP::GetQuality(QualityLevel qualityLevel) const {
    for (const Quality& q : _qualities)
        if (q.QualityLevel == qualityLevel) return &q;
    return nullptr;
}

// With 3 points an upgrade leaves 2 and brings new cards; with 1 it leaves 0 and closes. A count
// that falls below zero is set back to 0, so no debt carries over to the next level.
void PanelLevelUP::OnAbilityUpgraded(UpgradedAbility&) {
    int* points = SkillPoints();
    if (!points) return;
    *points -= 1;
    ShowSkillPoints();
    if (*points < 0) {
        *points = 0;
        Close();
    } else if (*points == 0) {
        Close();
    } else if (!CanOffer()) {
        // Points left but nothing to spend them on: back to the run, keeping them.
        Close();
    } else {
        LoadAbility();
    }
}

void PanelLevelUP::OnGameStateChanged(GameStateData& gameStateData) {
    switch (gameStateData.GameState) {
        // A new run puts both prices back to their start amounts and lets level-ups open the panel
        // again.
        case GameState::Start:
            Close();
            _skillPointAmount = _skillPointStartAmount;
            _changeSkillAmount = _changeSkillsStartAmount;
            _isGameFinish = false;
            if (_textChangeSkillGoldAmount) _textChangeSkillGoldAmount->SetText(std::to_string(_changeSkillAmount));
            if (_textSkillPointGoldAmount) _textSkillPointGoldAmount->SetText(std::to_string(_skillPointAmount));
            break;
        // Any state other than Start counts as the end of the run, and level-ups are ignored until
        // the next Start.
        default:
            _isGameFinish = true;
            Close();
            break;
    }
}

void PanelLevelUP::WillOpen() {
    ShowSkillPoints();
    PauseManager::Pause();
}

void PanelLevelUP::Closed() { PauseManager::Resume(); }

void PanelLevelUP::OnSkillPointButton() {
    // Nothing could take a bought point.
    if (!CanOffer()) return;
    PanelPopUP::Create("Skill Point",
                       "Would you like to buy <color=yellow>Skill Point</color>? <br><br>You can choose an extra skill.",
                       nullptr, [this] { Buy(Purchase::SkillPoint); }, std::string("No"),
                       fmt::format("{} Gold", _skillPointAmount), false);
}

void PanelLevelUP::OnChangeSkillsButton() {
    PanelPopUP::Create("Change Skills", "Would you like to change your <color=yellow>skills</color>?", nullptr,
                       [this] { Buy(Purchase::ChangeSkills); }, std::string("No"),
                       fmt::format("{} Gold", _changeSkillAmount), false);
}

void PanelLevelUP::Buy(Purchase purchase) {
    // Asked again because this runs from the popup's button, some time after OnSkillPointButton
    // made the same check.
    if (purchase == Purchase::SkillPoint && !CanOffer()) return;
    if (!_playerData) return;
    // A reference to the field, so raising it below sets the next price; paid keeps the amount
    // charged now. Gold equal to the price is enough.
    std::int32_t& price = purchase == Purchase::SkillPoint ? _skillPointAmount : _changeSkillAmount;
    const std::int32_t start = purchase == Purchase::SkillPoint ? _skillPointStartAmount : _changeSkillsStartAmount;
    const std::int32_t paid = price;
    if (_playerData->Gold < paid) {
        PanelPopUP::Create("Skill Cannot Be Changed", "Gold is not enough. Would you like to buy?", nullptr,
                           [] {
                               if (UIManager* manager = UIManager::Instance()) manager->OpenPanel(PanelName::Shop);
                           },
                           std::string("No"), std::string("Buy Gold"), false);
        return;
    }
    _playerData->UsePlayerGold(paid);
    // Grows by the start amount until it reaches the cap: from 25 the prices run 25, 50, 75, 100,
    // 125 and then stay at 125.
    if (paid < kPriceSteps * start) price += start;

    if (purchase == Purchase::SkillPoint) {
        if (int* points = SkillPoints()) *points += 1;
        if (_particleLevelEffect) {
            // Stopped and cleared first, so that a second purchase in quick succession plays the
            // effect from its beginning.
            _particleLevelEffect->Stop();
            _particleLevelEffect->Clear();
            _particleLevelEffect->Play();
        }
        ShowSkillPoints();
        if (_textSkillPointGoldAmount) _textSkillPointGoldAmount->SetText(std::to_string(_skillPointAmount));
    } else {
        // A new draw costs only gold; the skill points stay as they are.
        LoadAbility();
        if (_textChangeSkillGoldAmount) _textChangeSkillGoldAmount->SetText(std::to_string(_changeSkillAmount));
    }
}

}  // namespace Korvane::UI
