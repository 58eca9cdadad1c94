#pragma once
// The free offers: a gold offer and an energy offer. One press on an offer pays that
// offer's whole daily reward list at once and uses the offer up for the day; a further
// press shows "Ad Limit". Each offer keeps its day's count of uses in the store
// ("ADGoldCount", "ADEnergyCount"), shown against its maximum ("0/3"), and both counts go
// back to 0 when a new local day reaches the main menu. A grant and its count are written
// in the same frame, so the store never holds one without the other.
#include <cstdint>
#include <vector>

#include "game/core/data/ItemWithAmount.h"
#include "game/core/state/GameStateData.h"
#include "game/core/ui/Panel.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace Korvane::UI {

class PanelAds : public Panel {
public:
    static constexpr const char* kGoldCountKey = "ADGoldCount";
    static constexpr const char* kEnergyCountKey = "ADEnergyCount";
    static constexpr const char* kRewardTitle = "Ad Successful";
    static constexpr const char* kLimitTitle = "Ad Limit";
    static constexpr const char* kLimitMessage = "You have reached the ad limit for today.";

    // Scene data.
    std::vector<ItemWithAmount> _goldMaxReward;
    std::vector<ItemWithAmount> _energMaxReward;
    std::int32_t _freeEnergyCountMax = 3;
    std::int32_t _freeGoldCountMax = 3;
    eng::Button* _buttonFreeEnergy = nullptr;
    eng::Button* _buttonFreeGold = nullptr;
    eng::Label* _textGoldCount = nullptr;
    eng::Label* _textEnergyCount = nullptr;
    eng::GameObject* _rectGoldCompleted = nullptr;
    eng::GameObject* _rectEnergyCompleted = nullptr;

    void OnGameStateChanged(GameStateData& gameStateData);
    void OnDailyReset();
    // Reads the counters, binds the buttons, writes the labels and marks.
    void Initialize();
    void OnButtonFreeGold();
    void OnButtonFreeEnergy();
    void RewardMaxGold();
    void RewardMaxEnergy();

    std::int32_t FreeGoldCount() const { return _freeGoldCount; }
    std::int32_t FreeEnergyCount() const { return _freeEnergyCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t _freeGoldCount = 0;
    std::int32_t _freeEnergyCount = 0;
};

}  // namespace Korvane::UI
