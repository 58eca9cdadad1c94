#pragma once
// One tile of the weekday reward calendar: a fixed reward that can be claimed once, on
// its own weekday of the universal clock, and stays claimed until a weekly reset, which
// happens when the calendar is set up on a universal Monday and the tile's last claim or
// reset lies before that day.
//
// Stored keys, with the tile's ID in decimal: "DailyRewardID<ID>" (1 claimed since the
// last reset, else 0) and "LastResetDay<ID>" (the universal date and time of the last
// claim or reset as "yyyy-MM-dd HH:mm:ss", the same on every device and in every
// language). A missing or unreadable moment counts as the earliest date there is.
//
// A claim writes its flag and grants its reward in the same frame, and the store commits
// once per frame, so the tile is never paid twice nor claimed without its reward.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "game/core/data/DayOfWeek.h"
#include "game/core/data/ItemWithAmount.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace Korvane::UI {

class DailyRewardItemController : public eng::Component {
public:
    static constexpr const char* LAST_RESET_KEY = "LastResetDay";
    static constexpr const char* kClaimKey = "DailyRewardID";
    static constexpr const char* kRewardTitle = "Daily Bonus";

    // Scene data.
    std::int32_t ID = 0;
    DayOfWeek SelectedDay = DayOfWeek::Sunday;
    ItemWithAmount _reward;
    eng::Label* _textGoldAmount = nullptr;
    eng::GameObject* _rectComplete = nullptr;
    eng::GameObject* _rectFocus = nullptr;
    eng::Button* _buttonClaim = nullptr;

    // Reads the clock and the keys, applies the weekly reset and shows the tile's state.
    void Setup();
    void GetCurrentDay();
    void ResetWeeklyRewards();
    // Grants the tile when it is claimable now; otherwise does nothing.
    void ClaimDailyReward();

    std::string ClaimKey() const { return kClaimKey + std::to_string(ID); }
    std::string ResetKey() const { return LAST_RESET_KEY + std::to_string(ID); }
    bool IsClaimed() const { return _isClaim == 1; }
    const eng::DateTime& CurrentDay() const { return _currentDay; }
    const eng::DateTime& LastResetDay() const { return _lastResetDay; }

    // The stored form of a reset moment, and back (nullopt for anything else).
    static std::string FormatMoment(const eng::DateTime& moment);
    static std::optional<eng::DateTime> ParseMoment(std::string_view text);

private:
    bool IsClaimableDay() const { return _currentDay.DayOfWeek() == static_cast<int>(SelectedDay); }

    std::int32_t _isClaim = 0;
    eng::DateTime _currentDay;
    eng::DateTime _lastResetDay;
};

}  // namespace Korvane::UI
