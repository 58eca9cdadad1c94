#pragma once
// The level-up choice. Each experience level pauses the game and offers up to three
// abilities on cards; the tapped one gains a level, and the screen stays up with a fresh
// draw while skill points remain, resuming the game when none is left. The player may
// also buy an extra skill point or a new draw with gold; both prices start low at every
// run and grow with each purchase up to five times their start.
//
// When skill points are left but every ability is at the top level, nothing can be
// offered: the screen closes and the game resumes, the points are kept, and no skill
// point is sold.
#include <cstdint>
#include <vector>

#include "game/core/data/UpgradedAbility.h"
#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"
#include "game/screens/levelup/Quality.h"

namespace eng {
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace eng

namespace Korvane {

class PlayerData;
class Player;
namespace WeaponSystem {
class AbilityManager;
class AbilitySO;
}  // namespace WeaponSystem

namespace UI {

class AbilitySlotController;

class PanelLevelUP : public Panel {
public:
    static constexpr std::int32_t kPriceSteps = 5;  // a price stops growing at five times its start

    // Scene data.
    std::int32_t _skillPointStartAmount = 25;
    std::int32_t _changeSkillsStartAmount = 5;
    eng::Label* _textPlayerSkillPointAmount = nullptr;
    eng::RectTransform* _contentArea = nullptr;
    eng::Label* _textSkillPointGoldAmount = nullptr;
    eng::Label* _textChangeSkillGoldAmount = nullptr;
    eng::ParticleSystem* _particleLevelEffect = nullptr;  // may be absent
    std::vector<AbilitySlotController*> _abilitySlots;
    std::vector<Quality> _qualities;

    void OnPlayerLevelUp();
    void OnAbilityUpgraded(UpgradedAbility& upgradedAbility);
    void OnGameStateChanged(GameStateData& gameStateData);
    // Scene-bound buttons: each asks before it buys.
    void OnSkillPointButton();
    void OnChangeSkillsButton();
    void LoadAbility();
    const Quality* GetQuality(std::int32_t qualityID) const;
    const Quality* GetQuality(QualityLevel qualityLevel) const;

    std::int32_t SkillPointAmount() const { return _skillPointAmount; }
    std::int32_t ChangeSkillAmount() const { return _changeSkillAmount; }
    bool IsGameFinish() const { return _isGameFinish; }
    const std::vector<WeaponSystem::AbilitySO*>& Abilities() const { return _abilities; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void WillOpen() override;
    void Closed() override;

private:
    enum class Purchase { SkillPoint, ChangeSkills };
    void Buy(Purchase purchase);
    // True while some ability can still gain a level.
    bool CanOffer() const;
    int* SkillPoints() const;
    void ShowSkillPoints();

    Korvane::PlayerData* _playerData = nullptr;
    Korvane::Player* _player = nullptr;
    WeaponSystem::AbilityManager* _abilityManager = nullptr;
    std::vector<WeaponSystem::AbilitySO*> _abilities;
    bool _isGameFinish = false;
    std::int32_t _skillPointAmount = 25;
    std::int32_t _changeSkillAmount = 10;
};

}  // namespace UI
}  // namespace Korvane
